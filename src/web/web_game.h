// One game on the page: a session on the browser front end, fitted to the viewport, with the view
// the page asks for once after each call.
#pragma once

#include "core/session.h"
#include "web/stage_fit.h"
#include "web/web_front_end.h"

#include <optional>
#include <string>
#include <string_view>

namespace tidora {

class WebGame {
  public:
    // host: the number the page registered its host object under.
    explicit WebGame(int host);

    // The viewport's size in CSS pixels: the arrangement it calls for, and a client area filling
    // it. Windows shown later are fitted to it too.
    void fitView(double width, double height);

    // The player's languages, best first, one a line (BCP 47 tags, as the browser gives them): the
    // windows to come are in the first the game has, else in Japanese; a window already shown keeps
    // its texts. The language chosen, as its place among everyLanguage().
    int chooseLanguage(std::string_view preferences);

    void start();
    // Pointer input in the page's pixels; each pointer id presses and releases on its own.
    void pointerPress(double x, double y, PointerButton button, PointerId pointer);
    void pointerRelease(double x, double y, PointerButton button, PointerId pointer);
    void pointerCancel(PointerId pointer);
    void pressHole(int index);
    void tick(TimerName timer);
    void pressButton(ButtonName button);
    void setPanelFocus(bool focused);
    bool keyPress(Key key, bool autoRepeat);

    // Everything the page needs after a call, as JSON (its fields: docs/architecture.md, "What the
    // engine hands the page").
    [[nodiscard]] std::string view();

    // Every caption the window's labels can show, laid out on the page's measurements in the
    // current arrangement, as JSON (window_view.h): what the tests check fits its box.
    [[nodiscard]] std::string shownCaptions() const;
    [[nodiscard]] bool hasWindow() const { return session_.hasWindow(); }

  private:
    // A call into the session, then a window that has just been shown takes the viewport's size.
    template <typename Call> auto input(Call&& call);
    void fitClientArea();

    WebFrontEnd frontEnd_;
    Session session_;
    StageFit fit_;
    bool fitted_ = false; // whether the page has told the viewport's size yet
    int fittedWindow_ = 0;
    // What a screen reader was last told of, and of which window.
    std::optional<Form> told_;
    int toldWindow_ = 0;
};

} // namespace tidora
