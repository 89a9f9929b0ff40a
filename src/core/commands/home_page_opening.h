// Opening the home page: a burst of HP presses opens it once, and a page that cannot be opened is
// told in one line. The front end hands in the time; the core reads no clock.
#pragma once

#include "core/controls.h"
#include "core/texts/language.h"

#include <optional>
#include <string_view>

namespace tidora {

// Whether an HP press opens the page. Presses come in bursts (a player hammering the button, a
// key's repeats): a press less than burstGapMs after the one before belongs to the same burst and
// opens nothing, so a burst opens the page once however long it lasts.
class HomePageOpening {
  public:
    static constexpr double burstGapMs = 1000;

    // A press at a moment in milliseconds, on any clock of the front end's that never runs back.
    [[nodiscard]] bool opens(double nowMs);

  private:
    std::optional<double> lastPress_;
};

// The line every front end shows for a time when the page could not be opened (no page shipped,
// no browser, a blocked pop-up): along the bottom edge of the window's client area, over the
// game, which goes on underneath and takes every click as before. It never takes the focus.
struct Notice {
    std::string_view text;
    Font font;
    Colour textColour;
    Colour backColour;
    double height; // twips: one line of the font with room above and below
    int shownMs;   // then it goes; a new notice shows for as long again
};

inline constexpr Notice homePageNotOpened{"ホームページを開けませんでした。",
                                          {Face::msPGothic, 12, true},
                                          colours::windowText,
                                          colours::yellow,
                                          480,
                                          5000};

// A notice with its text in a language (the window's).
[[nodiscard]] Notice noticeIn(const Notice& notice, const Language& language);

} // namespace tidora
