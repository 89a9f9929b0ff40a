// The session: owns the game window's model and turns a front end's input into the rules' answers.
#pragma once

#include "core/commands/command_buttons.h"
#include "core/event_tables.h"
#include "core/form.h"
#include "core/front_end.h"
#include "core/game/random_draw.h"

#include <array>
#include <optional>
#include <vector>

namespace tidora {

enum class PointerButton { left, other };

// The keys of keyboard play on the station panel.
enum class Key { left, right, up, down, space, enter };

class Session : private WindowHost {
  public:
    Session(FrontEnd& frontEnd, DrawInteger draw);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() override;

    // Program start: builds the window from its description, runs its Load and shows it.
    void start();

    [[nodiscard]] bool hasWindow() const { return window_.has_value(); }
    // The window's controls; only while there is a window.
    [[nodiscard]] const Form& form() const { return window_->form; }
    // What to draw, bottom to top (empty without a window).
    [[nodiscard]] std::vector<ControlRef> paintList() const;

    // Input, in twips from the client area's top-left corner. A press and a release on the same
    // enabled hole with the left button make a click.
    void pointerPress(double x, double y, PointerButton button);
    void pointerRelease(double x, double y, PointerButton button);
    // A hole pressed by other means than the pointer (a screen reader's press action): the same
    // click as the mouse's, for a visible, enabled hole; anything else is ignored.
    void pressHole(int index);
    void tick(TimerName timer);
    void pressButton(ButtonName button);
    void setClientHeight(double twips);
    // The window was closed from its frame: it is unloaded and the program ends.
    void closeWindow();

    // Keyboard play. The station panel is a focus stop after the buttons while a hole is visible;
    // with the focus, one hole carries the focus ring, the arrow keys move it and Space or Enter
    // click that hole. Auto-repeated keys press nothing.
    [[nodiscard]] bool panelInFocusChain() const;
    [[nodiscard]] bool panelHasFocus() const { return window_ && window_->panelFocused; }
    void setPanelFocus(bool focused);
    [[nodiscard]] int focusedHole() const { return window_ ? window_->focusedHole : 0; }
    // The box the focus ring takes (around the focused hole), while it is shown.
    [[nodiscard]] std::optional<Box> focusRing() const;
    // Whether the key was used.
    bool keyPress(Key key, bool autoRepeat);

    // Runs one handler on the window, then brings timers and screen up to date in one step:
    // timers started or stopped, the boxes whose drawing changed repainted.
    template <typename Handler> void run(Handler&& handler)
    {
        if (!window_)
            return;
        const Form before = window_->form;
        const std::optional<Box> ringBefore = focusRing();
        handler(window_->form);
        catchUp(before, ringBefore);
    }

    // How far outside its hole the focus ring reaches, in twips (4 pixels).
    static constexpr double focusRingWidth = 60;

  private:
    struct Window {
        Form form;
        std::array<bool, 3 + gradeRowCount> fitted{}; // auto-sized labels measured so far
        std::optional<int> pressedBag;
        int focusedHole = 0;
        bool panelFocused = false;
    };

    // What the buttons' handlers ask of the program.
    void unloadWindow() override;
    void showFreshWindow() override;
    void openInBrowser(std::string_view address) override;

    void clickBag(int index);
    void catchUp(const Form& before, const std::optional<Box>& ringBefore);
    void fitAutoSizedLabels();
    void syncTimers();
    void moveFocus(Key direction);

    FrontEnd& frontEnd_;
    DrawInteger draw_;
    std::optional<Window> window_;
    std::array<bool, timerCount> running_{};
};

// The hole the focus moves to from a hole with an arrow key: the nearest visible one whose centre
// lies that way, within a cone twice as wide as it is deep (distance across the arrow counting
// double), or the same hole if none does.
[[nodiscard]] int holeTowards(const Form& form, int from, Key direction);

} // namespace tidora
