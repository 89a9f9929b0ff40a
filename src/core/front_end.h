// What every front end provides to the session: text measurement, timers, repaints and the window.
#pragma once

#include "core/captions/text_metrics.h"
#include "core/controls.h"

#include <string_view>

namespace tidora {

// The window's five timers, in the order of their names.
enum class TimerName { timer1, timer2, timer3, timer4, timer5 };
inline constexpr int timerCount = 5;

// A size in twips.
struct Extent {
    double width = 0;
    double height = 0;
    bool operator==(const Extent&) const = default;
};

// The session calls these while it handles one of the front end's calls (an input, a tick, a
// button), never on its own.
//
// Inside a callback a front end may read the session (hasWindow, form while there is a window,
// paintList, focusRing and the other const calls): they show the window as the current call has
// made it so far. It should not call back into the session's input (a press, a tick, a button,
// start, closeWindow, a new client size...). A session that is called that way anyway does not run
// the call on the spot: it runs it once the current call has done all its work, before control
// returns to the front end, in the order such calls came. So a callback never sees the window
// change under it, and a window is never freed while the session still reads it.
class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // The front end's measurements of its real faces, in design pixels: the session lays every
    // caption out on them (captions/caption_layout.h) and sizes every auto-sized label.
    [[nodiscard]] virtual TextMetrics& textMetrics() = 0;

    // Shows a fresh window for the session's new form, painted whole, focus on the first button.
    virtual void showWindow() = 0;
    // Takes the window away. Its timers have been stopped already.
    virtual void unloadWindow() = 0;
    // No window is left: the program ends once the current event has been handled.
    virtual void quit() = 0;
    // Hands an address to the system's browser without waiting; the session hears nothing back. A
    // front end lets a burst of presses open it once (HomePageOpening) and tells the player when
    // it cannot be opened (homePageNotOpened), both in core/commands/home_page_opening.h.
    virtual void openAddress(std::string_view address) = 0;

    // Runs a timer that calls Session::tick every interval until it is stopped. Starting a timer
    // that runs already does not happen.
    virtual void startTimer(TimerName timer, int intervalMs) = 0;
    virtual void stopTimer(TimerName timer) = 0;

    // Draws a box of the window (twips) again, from the session's paint list.
    virtual void repaint(const Box& box) = 0;

    // Whether the player has asked the platform for less motion on screen. Asked only while an
    // effect moves or flashes, so a change counts from the next step of an effect.
    [[nodiscard]] virtual bool prefersReducedMotion() = 0;
};

} // namespace tidora
