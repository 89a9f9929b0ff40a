// The browser front end on the C++ side: forwards what the session asks for to the page's host object.
#pragma once

#include "core/commands/home_page_opening.h"
#include "core/front_end.h"

#include <utility>
#include <vector>

namespace tidora {

// The host is the JavaScript object the page registered under this number (see js/engine.js), with
// the methods showWindow(), unloadWindow(), quit(), openAddress(url) returning whether the page
// opened, startTimer(timerCode, intervalMs), stopTimer(timerCode) (the timers' codes those of
// call_codes.h) and prefersReducedMotion(); and for the caption rule, in design pixels for a text in
// a cut face (its key), whole pixel size and weight: measureText(text, face, size, bold) giving the
// advance, faceExtent(face, size, bold) giving {ascent, descent}, ink(text, face, size, bold) giving
// {left, top, right, bottom} from the pen on the baseline, and inkAscent(characters, face, size,
// bold) giving how high the highest of them reaches. The boxes to repaint wait here until the page
// asks for the window's view.
class WebFrontEnd : public FrontEnd, public TextMetrics {
  public:
    explicit WebFrontEnd(int host) : host_(host) {}

    // Whether the page has registered a host object under the number.
    [[nodiscard]] static bool hostRegistered(int host);

    // The boxes to draw again since the last call (twips); a fresh window is drawn whole anyway.
    [[nodiscard]] std::vector<Box> takeRepaints() { return std::exchange(repaints_, {}); }
    // The notice to show since the last call, if any: the home page could not be opened.
    [[nodiscard]] const Notice* takeNotice() { return std::exchange(notice_, nullptr); }
    // How many windows have been shown: a new number is a fresh window.
    [[nodiscard]] int windowsShown() const { return windowsShown_; }

    [[nodiscard]] TextMetrics& textMetrics() override { return *this; }
    [[nodiscard]] double advanceOf(std::string_view run, const Font& font) override;
    [[nodiscard]] FaceExtent faceExtentOf(const Font& font) override;
    [[nodiscard]] InkBox inkOf(std::string_view run, const Font& font) override;
    [[nodiscard]] double inkAscentOf(std::string_view characters, const Font& font) override;
    void showWindow() override;
    void unloadWindow() override;
    void quit() override;
    void openAddress(std::string_view address) override;
    void startTimer(TimerName timer, int intervalMs) override;
    void stopTimer(TimerName timer) override;
    void repaint(const Box& box) override;
    [[nodiscard]] bool prefersReducedMotion() override;

  private:
    int host_;
    std::vector<Box> repaints_;
    int windowsShown_ = 0;
    HomePageOpening homePage_;
    const Notice* notice_ = nullptr;
};

} // namespace tidora
