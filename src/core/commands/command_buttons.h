// The Click handlers of the three push buttons: new game, quit, home page.
#pragma once

#include <string_view>

namespace tidora {

// What the buttons ask of the program that shows the window.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    // Destroys the window with its controls and running timers; with no window left the
    // program ends once the handler has returned.
    virtual void unloadWindow() = 0;
    // Builds a new window from its design-time description, runs its Load and shows it centred.
    virtual void showFreshWindow() = 0;
    // Hands an address to the system's browser launcher without waiting for it; the outcome is
    // not reported.
    virtual void openInBrowser(std::string_view address) = 0;
};

// The game's own home page, shipped beside it: a relative reference that each front end resolves
// against where the game's files are (the program's folder, the installed data folder, the site).
// The page is in the design's Japanese; the session opens the page of the window's language, which
// that language's catalogue names (home/en/index.html).
inline constexpr std::string_view homePageAddress = "home/index.html";

void command1Click(WindowHost& host); // "もう一度"
void command2Click(WindowHost& host); // "おわり"
void command3Click(WindowHost& host); // "HP"

} // namespace tidora
