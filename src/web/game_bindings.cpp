// The game as the page sees it: a session on the browser front end, its window as plain values.
#include "core/accessible_names.h"
#include "core/design.h"
#include "core/game/random_draw.h"
#include "core/screen_reading.h"
#include "core/session.h"
#include "web/web_faces.h"
#include "web/web_front_end.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstdio>
#include <string>

namespace tidora {

namespace {

using emscripten::val;

// Eight characters hold "#", six hex digits and the terminator; red 255, green 128, blue 0 gives
// "#ff8000".
std::string cssColour(Colour c)
{
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", redOf(c), greenOf(c), blueOf(c));
    return text.data();
}

// A box in pixels, as the page draws and places things.
val pixelBox(const Box& box)
{
    // The design's coordinates are in twips; the page places everything in pixels.
    val object = val::object();
    object.set("left", box.left / twipsPerPixel);
    object.set("top", box.top / twipsPerPixel);
    object.set("width", box.width / twipsPerPixel);
    object.set("height", box.height / twipsPerPixel);
    return object;
}

// The name of a picture's file under pictures/, without ".svg".
std::string pictureFile(Picture picture)
{
    // Picture::none, and a value that matches no case, give an empty name.
    switch (picture) {
    case Picture::devil:
        return "devil";
    case Picture::beatenDevil:
        return "devil-beaten";
    case Picture::victory:
        return "victory";
    case Picture::garbage:
        return "garbage";
    case Picture::none:
        break;
    }
    return {};
}

void setFont(val& object, const Font& font)
{
    // The face goes out under the same key the captions list prints, and the size as pixels, not
    // points.
    object.set("face", std::string(keyOf(webFaceOf(font.face))));
    object.set("size", pixelSizeOf(font.points));
    object.set("bold", font.bold);
}

// One entry of the paint list: where, and what to draw there.
val paintItem(const Form& form, ControlRef ref)
{
    // Every item has a box; the kind and its colours or caption are set only for a shape, picture
    // or label, so any other control gets just its box.
    val item = val::object();
    item.set("box", pixelBox(boxOf(form, ref)));
    const GraphicView control = graphicOf(form, ref);
    if (const auto* const* shape = std::get_if<const Shape*>(&control)) {
        item.set("kind", std::string("shape"));
        item.set("back", cssColour((*shape)->backColor));
        item.set("border", cssColour((*shape)->borderColor));
    } else if (const auto* const* picture = std::get_if<const PictureBox*>(&control)) {
        item.set("kind", std::string("picture"));
        item.set("picture", pictureFile((*picture)->picture));
    } else if (const auto* const* label = std::get_if<const Label*>(&control)) {
        item.set("kind", std::string("label"));
        item.set("caption", (*label)->caption);
        setFont(item, (*label)->font);
        item.set("fore", cssColour((*label)->foreColor));
        // Null for a transparent label, so the page leaves what lies under it showing.
        item.set("back", (*label)->backStyle == BackStyle::opaque ? val(cssColour((*label)->backColor))
                                                                  : val::null());
    }
    return item;
}

val textLine(const Label& label)
{
    val line = val::object();
    // A hidden label keeps its box but reads as empty text.
    line.set("text", label.visible ? label.caption : std::string());
    line.set("box", pixelBox(label.box));
    return line;
}

Key keyFrom(int key)
{
    return static_cast<Key>(key);
}

class WebGame {
  public:
    // The session holds on to the front end, so frontEnd_ must be declared, and so built, before
    // session_.
    explicit WebGame(val host) : frontEnd_(std::move(host)), session_(frontEnd_, RandomDraw()) {}

    void start() { session_.start(); }
    [[nodiscard]] bool hasWindow() const { return session_.hasWindow(); }

    void pointerPress(double x, double y, bool left)
    {
        // The page's pixel coordinates become twips before the session sees them.
        session_.pointerPress(x * twipsPerPixel, y * twipsPerPixel,
                              left ? PointerButton::left : PointerButton::other);
    }
    void pointerRelease(double x, double y, bool left)
    {
        session_.pointerRelease(x * twipsPerPixel, y * twipsPerPixel,
                                left ? PointerButton::left : PointerButton::other);
    }
    void pressHole(int index) { session_.pressHole(index); }
    void tick(int timer) { session_.tick(static_cast<TimerName>(timer)); }
    void pressButton(int button) { session_.pressButton(static_cast<ButtonName>(button)); }
    // The page's client height in pixels, turned into twips for the session.
    void setClientHeight(double pixels) { session_.setClientHeight(pixels * twipsPerPixel); }

    [[nodiscard]] bool panelInFocusChain() const { return session_.panelInFocusChain(); }
    void setPanelFocus(bool focused) { session_.setPanelFocus(focused); }
    [[nodiscard]] int focusedHole() const { return session_.focusedHole(); }
    bool keyPress(int key, bool autoRepeat) { return session_.keyPress(keyFrom(key), autoRepeat); }

    // The focus ring's box in pixels, or null.
    [[nodiscard]] val focusRing() const
    {
        const auto ring = session_.focusRing();
        // Null when the session places no ring.
        return ring ? pixelBox(*ring) : val::null();
    }

    // What to draw, bottom to top.
    [[nodiscard]] val paintList() const
    {
        val list = val::array();
        // Without a window the page gets an empty list and draws nothing.
        if (!session_.hasWindow())
            return list;
        // Pushing in the session's order keeps the list bottom to top.
        for (const ControlRef ref : session_.paintList())
            list.call<void>("push", paintItem(session_.form(), ref));
        return list;
    }

    // The push buttons in their focus order, as the design makes them: caption, font, place and
    // face colour. They are the same in every window, so the page makes them once.
    [[nodiscard]] static val buttons()
    {
        val list = val::array();
        // A fresh design form is built on each call; its buttons are read through the member
        // pointers in buttonTable.
        const Form design = designForm();
        for (const ButtonEntry& entry : buttonTable) {
            const CommandButton& model = design.*entry.button;
            val button = val::object();
            button.set("caption", model.caption);
            setFont(button, model.font);
            button.set("box", pixelBox(model.box));
            // A graphical button's face takes its own colour; a standard one keeps the page's.
            button.set("colour",
                       model.style == ButtonStyle::graphical ? val(cssColour(model.backColor)) : val::null());
            list.call<void>("push", button);
        }
        return list;
    }

    // The client area's size as the design makes it, in pixels: the least the page gives it.
    [[nodiscard]] static val designSize()
    {
        val size = val::object();
        size.set("width", designClientWidth / twipsPerPixel);
        size.set("height", designClientHeight / twipsPerPixel);
        return size;
    }

    // What a screen reader is told: the holes, the text lines, the grade row and the pictures shown.
    [[nodiscard]] val accessState() const
    {
        val state = val::object();
        // An empty object when there is no window, so the page must check for each field.
        if (!session_.hasWindow())
            return state;
        const Form& form = session_.form();
        val holes = val::array();
        // One entry per hole, in index order; holeName gives the name read out for that index.
        for (int i = 0; i < bagCount; ++i) {
            const Label& bag = form.bag.at(static_cast<std::size_t>(i));
            val hole = val::object();
            hole.set("name", holeName(i));
            hole.set("box", pixelBox(bag.box));
            hole.set("visible", bag.visible);
            hole.set("enabled", bag.enabled);
            hole.set("repaired", isRepaired(form, i));
            holes.call<void>("push", hole);
        }
        state.set("holes", holes);
        state.set("panel", pixelBox(form.shape1.box));
        state.set("sign", textLine(form.label1));
        state.set("taunt", textLine(form.label2));
        state.set("message", textLine(form.label3));
        // The grade row runs from the first grade cell's left edge to the last one's right edge,
        // with the first's top and height: cells at 100 and 400, each 50 wide, give a row 350
        // wide.
        Box row = form.ca.front().box;
        const Box& last = form.ca.back().box;
        row.width = last.left + last.width - row.left;
        val grade = val::object();
        grade.set("text", gradeRowSentence(form));
        grade.set("box", pixelBox(row));
        state.set("grade", grade);
        val pictures = val::array();
        // Only pictures in the paint list, that is the ones shown, in paint order.
        for (const ControlRef ref : session_.paintList()) {
            const GraphicView control = graphicOf(form, ref);
            if (const auto* const* picture = std::get_if<const PictureBox*>(&control)) {
                val shown = val::object();
                shown.set("name", pictureName((*picture)->picture));
                shown.set("box", pixelBox((*picture)->box));
                pictures.call<void>("push", shown);
            }
        }
        state.set("pictures", pictures);
        return state;
    }

  private:
    WebFrontEnd frontEnd_;
    Session session_;
};

} // namespace

EMSCRIPTEN_BINDINGS(tidora)
{
    // The page sees the class as "Game" and builds it with its host object; buttons and designSize
    // are called on the class itself, the rest on an instance.
    emscripten::class_<WebGame>("Game")
        .constructor<val>()
        .function("start", &WebGame::start)
        .function("hasWindow", &WebGame::hasWindow)
        .function("pointerPress", &WebGame::pointerPress)
        .function("pointerRelease", &WebGame::pointerRelease)
        .function("pressHole", &WebGame::pressHole)
        .function("tick", &WebGame::tick)
        .function("pressButton", &WebGame::pressButton)
        .function("setClientHeight", &WebGame::setClientHeight)
        .function("panelInFocusChain", &WebGame::panelInFocusChain)
        .function("setPanelFocus", &WebGame::setPanelFocus)
        .function("focusedHole", &WebGame::focusedHole)
        .function("keyPress", &WebGame::keyPress)
        .function("focusRing", &WebGame::focusRing)
        .function("paintList", &WebGame::paintList)
        .class_function("buttons", &WebGame::buttons)
        .class_function("designSize", &WebGame::designSize)
        .function("accessState", &WebGame::accessState);
}

} // namespace tidora
