// The game as the page sees it: sessions on the browser front end behind plain exported calls,
// their windows handed over as JSON text (read by js/engine.js).
#include "core/accessible_names.h"
#include "core/design.h"
#include "core/game/random_draw.h"
#include "core/screen_reading.h"
#include "core/screen_units.h"
#include "core/session.h"
#include "web/json_text.h"
#include "web/web_faces.h"
#include "web/web_front_end.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tidora {

namespace {

std::string cssColour(Colour c)
{
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", redOf(c), greenOf(c), blueOf(c));
    return text.data();
}

// A box in pixels, as the page draws and places things.
void pixelBox(JsonText& json, const Box& box)
{
    const PixelBox pixels = designPixels.pixels(box);
    json.beginObject();
    json.key("left").value(pixels.left);
    json.key("top").value(pixels.top);
    json.key("width").value(pixels.width);
    json.key("height").value(pixels.height);
    json.endObject();
}

void font(JsonText& json, const Font& font)
{
    json.key("face").value(keyOf(webFaceOf(font.face)));
    json.key("size").value(pixelSizeOf(font.points));
    json.key("bold").value(font.bold);
}

// One entry of the paint list: where, and what to draw there.
void paintItem(JsonText& json, const Form& form, ControlRef ref)
{
    json.beginObject();
    json.key("box");
    pixelBox(json, boxOf(form, ref));
    const GraphicView control = graphicOf(form, ref);
    if (const auto* const* shape = std::get_if<const Shape*>(&control)) {
        json.key("kind").value("shape");
        json.key("back").value(cssColour((*shape)->backColor));
        json.key("border").value(cssColour((*shape)->borderColor));
    } else if (const auto* const* picture = std::get_if<const PictureBox*>(&control)) {
        json.key("kind").value("picture");
        json.key("picture").value(pictureFileName((*picture)->picture));
    } else if (const auto* const* label = std::get_if<const Label*>(&control)) {
        json.key("kind").value("label");
        json.key("caption").value((*label)->caption);
        font(json, (*label)->font);
        json.key("fore").value(cssColour((*label)->foreColor));
        json.key("back");
        if ((*label)->backStyle == BackStyle::opaque)
            json.value(cssColour((*label)->backColor));
        else
            json.null();
    }
    json.endObject();
}

void textLine(JsonText& json, const Label& label)
{
    json.beginObject();
    json.key("text").value(label.visible ? std::string_view(label.caption) : std::string_view());
    json.key("box");
    pixelBox(json, label.box);
    json.endObject();
}

class WebGame {
  public:
    explicit WebGame(int host) : frontEnd_(host), session_(frontEnd_, RandomDraw()) {}

    void start() { session_.start(); }
    [[nodiscard]] bool hasWindow() const { return session_.hasWindow(); }

    void pointerPress(double x, double y, bool left)
    {
        session_.pointerPress(designPixels.twips(x), designPixels.twips(y),
                              left ? PointerButton::left : PointerButton::other);
    }
    void pointerRelease(double x, double y, bool left)
    {
        session_.pointerRelease(designPixels.twips(x), designPixels.twips(y),
                                left ? PointerButton::left : PointerButton::other);
    }
    void pressHole(int index) { session_.pressHole(index); }
    void tick(int timer) { session_.tick(static_cast<TimerName>(timer)); }
    void pressButton(int button) { session_.pressButton(static_cast<ButtonName>(button)); }
    void setClientSize(double width, double height)
    {
        session_.setClientSize(designPixels.twips(width), designPixels.twips(height));
    }

    [[nodiscard]] bool panelInFocusChain() const { return session_.panelInFocusChain(); }
    void setPanelFocus(bool focused) { session_.setPanelFocus(focused); }
    [[nodiscard]] int focusedHole() const { return session_.focusedHole(); }
    bool keyPress(int key, bool autoRepeat) { return session_.keyPress(static_cast<Key>(key), autoRepeat); }

    // The focus ring's box in pixels, or null.
    [[nodiscard]] std::string focusRing() const
    {
        JsonText json;
        if (const auto ring = session_.focusRing())
            pixelBox(json, *ring);
        else
            json.null();
        return json.text();
    }

    // What to draw, bottom to top.
    [[nodiscard]] std::string paintList() const
    {
        JsonText json;
        json.beginArray();
        if (session_.hasWindow()) {
            for (const ControlRef ref : session_.paintList())
                paintItem(json, session_.form(), ref);
        }
        json.endArray();
        return json.text();
    }

    // What a screen reader is told: the holes, the text lines, the grade row and the pictures shown.
    [[nodiscard]] std::string accessState() const
    {
        JsonText json;
        json.beginObject();
        if (session_.hasWindow())
            accessStateOf(json, session_.form());
        json.endObject();
        return json.text();
    }

  private:
    void accessStateOf(JsonText& json, const Form& form) const
    {
        json.key("holes").beginArray();
        for (int i = 0; i < bagCount; ++i) {
            const Label& bag = form.bag.at(static_cast<std::size_t>(i));
            json.beginObject();
            json.key("name").value(holeName(i));
            json.key("box");
            pixelBox(json, bag.box);
            json.key("visible").value(bag.visible);
            json.key("enabled").value(bag.enabled);
            json.key("repaired").value(isRepaired(form, i));
            json.endObject();
        }
        json.endArray();
        json.key("panel");
        pixelBox(json, form.shape1.box);
        json.key("sign");
        textLine(json, form.label1);
        json.key("taunt");
        textLine(json, form.label2);
        json.key("message");
        textLine(json, form.label3);
        json.key("grade").beginObject();
        json.key("text").value(gradeRowSentence(form));
        json.key("box");
        pixelBox(json, partBox(form, {Graphic::ca, 0}));
        json.endObject();
        json.key("pictures").beginArray();
        for (const ControlRef ref : session_.paintList()) {
            const GraphicView control = graphicOf(form, ref);
            if (const auto* const* picture = std::get_if<const PictureBox*>(&control)) {
                json.beginObject();
                json.key("name").value(pictureName((*picture)->picture));
                json.key("box");
                pixelBox(json, (*picture)->box);
                json.endObject();
            }
        }
        json.endArray();
    }

    WebFrontEnd frontEnd_;
    Session session_;
};

// The push buttons in their focus order, as the design makes them: caption, font, place and face
// colour. They are the same in every window, so the page makes them once.
std::string designButtons()
{
    JsonText json;
    json.beginArray();
    const Form design = designForm();
    for (const ButtonEntry& entry : buttonTable) {
        const CommandButton& model = design.*entry.button;
        json.beginObject();
        json.key("caption").value(model.caption);
        font(json, model.font);
        json.key("box");
        pixelBox(json, model.box);
        // A graphical button's face takes its own colour; a standard one keeps the page's.
        json.key("colour");
        if (model.style == ButtonStyle::graphical)
            json.value(cssColour(model.backColor));
        else
            json.null();
        json.endObject();
    }
    json.endArray();
    return json.text();
}

// The client area's size as the design makes it, in pixels: the least the page gives it.
std::string designSize()
{
    JsonText json;
    json.beginObject();
    json.key("width").value(designPixels.pixels(designClientWidth));
    json.key("height").value(designPixels.pixels(designClientHeight));
    json.endObject();
    return json.text();
}

// Every game the page has made, by number; the page makes one and keeps it.
std::vector<std::unique_ptr<WebGame>>& games()
{
    static std::vector<std::unique_ptr<WebGame>> all;
    return all;
}

WebGame& game(int number)
{
    return *games().at(static_cast<std::size_t>(number));
}

// The last text handed to the page: it stays readable until the next call that returns one.
const char* handOver(std::string text)
{
    static std::string last;
    last = std::move(text);
    return last.c_str();
}

} // namespace

} // namespace tidora

// The calls the page makes (js/engine.js wraps them as the class Game). Flags are 0 or 1; texts
// come back as JSON, valid until the next call that returns text.
extern "C" {

using tidora::game;

EMSCRIPTEN_KEEPALIVE int tidora_new_game(int host)
{
    auto& all = tidora::games();
    all.push_back(std::make_unique<tidora::WebGame>(host));
    return static_cast<int>(all.size()) - 1;
}

EMSCRIPTEN_KEEPALIVE void tidora_start(int g)
{
    game(g).start();
}

EMSCRIPTEN_KEEPALIVE int tidora_has_window(int g)
{
    return game(g).hasWindow() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tidora_pointer_press(int g, double x, double y, int left)
{
    game(g).pointerPress(x, y, left != 0);
}

EMSCRIPTEN_KEEPALIVE void tidora_pointer_release(int g, double x, double y, int left)
{
    game(g).pointerRelease(x, y, left != 0);
}

EMSCRIPTEN_KEEPALIVE void tidora_press_hole(int g, int index)
{
    game(g).pressHole(index);
}

EMSCRIPTEN_KEEPALIVE void tidora_tick(int g, int timer)
{
    game(g).tick(timer);
}

EMSCRIPTEN_KEEPALIVE void tidora_press_button(int g, int button)
{
    game(g).pressButton(button);
}

EMSCRIPTEN_KEEPALIVE void tidora_set_client_size(int g, double width, double height)
{
    game(g).setClientSize(width, height);
}

EMSCRIPTEN_KEEPALIVE int tidora_panel_in_focus_chain(int g)
{
    return game(g).panelInFocusChain() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tidora_set_panel_focus(int g, int focused)
{
    game(g).setPanelFocus(focused != 0);
}

EMSCRIPTEN_KEEPALIVE int tidora_focused_hole(int g)
{
    return game(g).focusedHole();
}

EMSCRIPTEN_KEEPALIVE int tidora_key_press(int g, int key, int autoRepeat)
{
    return game(g).keyPress(key, autoRepeat != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tidora_focus_ring(int g)
{
    return tidora::handOver(game(g).focusRing());
}

EMSCRIPTEN_KEEPALIVE const char* tidora_paint_list(int g)
{
    return tidora::handOver(game(g).paintList());
}

EMSCRIPTEN_KEEPALIVE const char* tidora_access_state(int g)
{
    return tidora::handOver(game(g).accessState());
}

EMSCRIPTEN_KEEPALIVE const char* tidora_buttons()
{
    return tidora::handOver(tidora::designButtons());
}

EMSCRIPTEN_KEEPALIVE const char* tidora_design_size()
{
    return tidora::handOver(tidora::designSize());
}

} // extern "C"
