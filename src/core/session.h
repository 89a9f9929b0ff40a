// The session: owns the game window's model and turns a front end's input into the rules' answers.
#pragma once

#include "core/arrangements.h"
#include "core/captions/caption_layout.h"
#include "core/commands/command_buttons.h"
#include "core/event_tables.h"
#include "core/form.h"
#include "core/front_end.h"
#include "core/game/random_draw.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace tidora {

enum class PointerButton { left, other };

// Which pointer a press or release comes from: the mouse, or one finger among several. Each
// pointer's press and release make their own click.
using PointerId = int;
inline constexpr PointerId mousePointer = 0;

// The keys of keyboard play on the station panel.
enum class Key { left, right, up, down, space, enter };

// The open window: its controls and what the session keeps beside them.
struct OpenWindow {
    Form form;
    std::array<bool, 3 + gradeRowCount> fitted{}; // auto-sized labels measured so far
    // The hole each pointer went down on, oldest first.
    std::vector<std::pair<PointerId, int>> presses;
    int focusedHole = 0;
    bool panelFocused = false;
    // Ticks of each timer since the session last started it, and the flashes that have come to
    // rest for a player who asked for less motion.
    std::array<int, timerCount> ticks{};
    std::array<bool, timerCount> flashEnded{};
};

class Session : private WindowHost {
  public:
    // Windows are built with their texts in the language (the design's Japanese unless told).
    Session(FrontEnd& frontEnd, DrawInteger draw, Language language = Language());
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() override;

    // Program start: builds the window from its description, runs its Load and shows it. While a
    // window is shown it does nothing.
    void start();

    [[nodiscard]] bool hasWindow() const { return window_.has_value(); }
    // The window's controls; without a window, the design's.
    [[nodiscard]] const Form& form() const;
    // What to draw, bottom to top (empty without a window).
    [[nodiscard]] std::vector<ControlRef> paintList() const;
    // A label's caption laid out in its box as the front end paints it, on the front end's own
    // measurements (design pixels from the box's top-left corner). Valid while the session lives.
    [[nodiscard]] const LaidCaption& captionOf(const Label& label) const;
    // The box an auto-sized label takes for its caption (whole design pixels), as the session
    // sizes it.
    [[nodiscard]] PixelSize oneLineBoxOf(const Label& label) const;

    // Input, in twips from the client area's top-left corner. A press and a release of one pointer
    // on the same enabled hole with the left button make a click; a cancelled press makes none.
    void pointerPress(double x, double y, PointerButton button, PointerId pointer = mousePointer);
    void pointerRelease(double x, double y, PointerButton button, PointerId pointer = mousePointer);
    void pointerCancel(PointerId pointer);
    // A hole pressed by other means than the pointer (a screen reader's press action): the same
    // click as the mouse's, for a visible, enabled hole; anything else is ignored.
    void pressHole(int index);
    void tick(TimerName timer);
    void pressButton(ButtonName button);
    // The client area's size in twips, as the window now has it; a value that is no size (negative,
    // not finite) is ignored.
    void setClientSize(double width, double height);
    // Lays the window out for a screen of another shape (a phone turned), keeping the game as it
    // stands; later windows are built in that arrangement too.
    void arrange(Arrangement arrangement);
    [[nodiscard]] Arrangement arrangement() const { return arrangement_; }
    // The language of the windows to come: a game in progress keeps the texts it was built with,
    // and the next window (a new game) shows the new language.
    void setLanguage(Language language) { language_ = language; }
    [[nodiscard]] Language language() const { return language_; }
    // The window was closed from its frame: it is unloaded and the program ends.
    void closeWindow();
    // The player changed the platform's motion setting: a flight under way follows it at once, a
    // flash at its next step (otherwise the session notices at the effect's next step anyway).
    void motionSettingChanged()
    {
        run([](Form&) {});
    }

    // Keyboard play. The station panel is a focus stop after the buttons while a hole is visible;
    // with the focus, one hole carries the focus ring, the arrow keys move it and Space or Enter
    // click that hole. Auto-repeated keys press nothing.
    [[nodiscard]] bool panelInFocusChain() const;
    [[nodiscard]] bool panelHasFocus() const { return window_ && window_->panelFocused; }
    void setPanelFocus(bool focused);
    [[nodiscard]] int focusedHole() const { return window_ ? window_->focusedHole : 0; }
    // The box the focus ring takes (around the focused hole), while it is shown.
    [[nodiscard]] std::optional<Box> focusRing() const;
    // Whether the key is one the panel uses now.
    bool keyPress(Key key, bool autoRepeat);

    // Runs one handler on the window, then brings timers and screen up to date in one step:
    // timers started or stopped, the boxes whose drawing changed repainted.
    template <typename Handler> void run(Handler&& handler)
    {
        enter([this, handler = std::forward<Handler>(handler)]() mutable { apply(handler); });
    }

    // How far outside its hole the focus ring reaches, in twips (4 pixels).
    static constexpr double focusRingWidth = 60;
    // The most pointers whose presses are remembered at once: a hand's fingers.
    static constexpr std::size_t pointerLimit = 10;
    // The most steps of a flight taken at once under reduced motion; a flight longer than that (a
    // client area of absurd height) goes on a tick at a time.
    static constexpr int flightStepsAtOnce = 10000;

  private:
    // What the buttons' handlers ask of the program.
    void unloadWindow() override;
    void showFreshWindow() override;
    void openInBrowser(std::string_view address) override;

    // Runs one of the front end's calls; one that comes from inside a callback waits its turn.
    void enter(std::function<void()> call);

    template <typename Handler> void apply(Handler& handler)
    {
        if (!window_)
            return;
        const Form before = window_->form;
        const std::optional<Box> ringBefore = focusRing();
        handler(window_->form);
        catchUp(before, ringBefore);
    }

    // A click on a hole, from any source, where the hole can take one.
    void clickHole(int index);
    void catchUp(const Form& before, const std::optional<Box>& ringBefore);
    void fitAutoSizedLabels();
    [[nodiscard]] CaptionLayouts& captions() const;
    void endFlights();
    void syncTimers();
    void moveFocus(Key direction);

    FrontEnd& frontEnd_;
    DrawInteger draw_;
    // On the front end's measurements, asked for once they are first needed.
    mutable std::optional<CaptionLayouts> captions_;
    Arrangement arrangement_ = Arrangement::design;
    Language language_;
    std::optional<OpenWindow> window_;
    std::array<bool, timerCount> running_{};
    bool busy_ = false;
    std::deque<std::function<void()>> waiting_;
};

// The hole the focus moves to from a hole with an arrow key: the nearest visible one whose centre
// lies that way, within a cone twice as wide as it is deep (distance across the arrow counting
// double), or the same hole if none does.
[[nodiscard]] int holeTowards(const Form& form, int from, Key direction);

} // namespace tidora
