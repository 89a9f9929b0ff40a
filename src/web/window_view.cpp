// Writing the window's plain values for the page: paint items, parts, announcements, button faces.
#include "web/window_view.h"

#include "core/accessible_names.h"
#include "core/design.h"
#include "core/event_tables.h"
#include "core/shown_captions.h"
#include "web/call_codes.h"
#include "web/web_faces.h"

#include <array>
#include <cstdio>
#include <optional>

namespace tidora {

namespace {

// Each channel becomes two lowercase hex digits after '#', so the seven characters and the
// terminator fill the eight-char buffer exactly: red 255, green 128, blue 0 gives "#ff8000".
std::string cssColour(Colour c)
{
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", redOf(c), greenOf(c), blueOf(c));
    return text.data();
}

// Adds three keys to an object the caller has already begun; the face goes through webFaceOf to
// the key the page knows it by, and the size is converted from points by pixelSizeOf.
void writeFont(JsonText& json, const Font& font)
{
    json.key("face").value(keyOf(webFaceOf(font.face)));
    json.key("size").value(pixelSizeOf(font.points));
    json.key("bold").value(font.bold);
}

// A place given in design pixels, in the page's pixels.
double pagePixels(double designPixel, const PixelScale& pixels)
{
    // Design pixels go to twips first and then through the page's scale, so caption lines are
    // scaled the same way as the boxes that writeBox writes.
    return pixels.pixels(designPixels.twips(designPixel));
}

// The lines as the page draws them: text, pen and baseline from the box's top-left corner.
void writeLines(JsonText& json, const LaidCaption& caption, const PixelScale& pixels, bool withWidths)
{
    // Widths are written only for the shown-captions check, where each line's width is compared
    // against its box; the paint list leaves them out.
    json.key("lines").beginArray();
    for (const CaptionLine& line : caption.lines) {
        json.beginObject();
        json.key("text").value(line.text);
        json.key("x").value(pagePixels(line.x, pixels));
        json.key("baseline").value(pagePixels(line.baseline, pixels));
        if (withWidths)
            json.key("width").value(pagePixels(line.width, pixels));
        json.endObject();
    }
    json.endArray();
}

// Which kind is written depends on the pointer the GraphicView variant holds; an item holding none
// of the three gets only its part and box.
void writePaintItem(JsonText& json, const Session& session, ControlRef ref, const PixelScale& pixels)
{
    const Form& form = session.form();
    json.beginObject();
    json.key("part").value(partId(ref));
    json.key("box");
    writeBox(json, boxOf(form, ref), pixels);
    const GraphicView control = graphicOf(form, ref);
    if (const auto* const* shape = std::get_if<const Shape*>(&control)) {
        json.key("kind").value("shape");
        json.key("back").value(cssColour((*shape)->backColor));
        json.key("border").value(cssColour((*shape)->borderColor));
    } else if (const auto* const* picture = std::get_if<const PictureBox*>(&control)) {
        json.key("kind").value("picture");
        json.key("picture").value(pictureFileName((*picture)->picture));
    } else if (const auto* const* label = std::get_if<const Label*>(&control)) {
        const LaidCaption& caption = session.captionOf(**label);
        json.key("kind").value("label");
        json.key("caption").value((*label)->caption);
        writeFont(json, caption.font);
        json.key("fore").value(cssColour((*label)->foreColor));
        json.key("back");
        // A transparent label gets a null back, so the page paints nothing behind its text.
        if ((*label)->backStyle == BackStyle::opaque)
            json.value(cssColour((*label)->backColor));
        else
            json.null();
        writeLines(json, caption, pixels, false);
    }
    json.endObject();
}

// The label of a window that shows a caption of everyShownCaption(), which holds it as the
// design's label: the same label, found by its design box.
std::optional<ControlRef> labelShowing(const Label& shown)
{
    // A fresh design form is built on each call, and the label is matched by box equality: label1
    // to label3 first, then each ca entry by index. The first match wins, and with no match the
    // caption is skipped by the caller.
    const Form design = designForm();
    if (shown.box == design.label1.box)
        return ControlRef{Graphic::label1, 0};
    if (shown.box == design.label2.box)
        return ControlRef{Graphic::label2, 0};
    if (shown.box == design.label3.box)
        return ControlRef{Graphic::label3, 0};
    for (std::size_t i = 0; i < design.ca.size(); ++i) {
        if (shown.box == design.ca[i].box)
            return ControlRef{Graphic::ca, static_cast<int>(i)};
    }
    return std::nullopt;
}

// Only the holes that shownHoles lists are written; enabled is read from form.bag at the hole's
// index, and at() throws if that index lies outside the bag.
void writeHoles(JsonText& json, const Form& form, const PixelScale& pixels)
{
    json.key("holes").beginArray();
    for (const int i : shownHoles(form)) {
        const ControlRef hole = parts::hole(i);
        json.beginObject();
        json.key("index").value(i);
        json.key("name").value(partName(form, hole));
        json.key("box");
        writeBox(json, boxOf(form, hole), pixels);
        json.key("repaired").value(isRepaired(form, i));
        json.key("enabled").value(form.bag.at(static_cast<std::size_t>(i)).enabled);
        json.endObject();
    }
    json.endArray();
}

// The names the page reads for each change; a value outside the switch gives an empty name.
std::string_view changeName(Change change)
{
    switch (change) {
    case Change::parts:
        return "parts";
    case Change::shown:
        return "shown";
    case Change::hidden:
        return "hidden";
    case Change::renamed:
        return "renamed";
    case Change::repaired:
        return "repaired";
    case Change::enabled:
        return "enabled";
    }
    return {};
}

} // namespace

// The box is converted through the scale once, and the page gets its four sides in the page's
// pixels.
void writeBox(JsonText& json, const Box& box, const PixelScale& pixels)
{
    const PixelBox shown = pixels.pixels(box);
    json.beginObject();
    json.key("left").value(shown.left);
    json.key("top").value(shown.top);
    json.key("width").value(shown.width);
    json.key("height").value(shown.height);
    json.endObject();
}

// Items keep the session's paint order, so the page can draw them in the order they come.
void writePaintList(JsonText& json, const Session& session, const PixelScale& pixels)
{
    json.beginArray();
    for (const ControlRef ref : session.paintList())
        writePaintItem(json, session, ref, pixels);
    json.endArray();
}

void writeShownCaptions(JsonText& json, const Session& session, const PixelScale& pixels)
{
    json.beginArray();
    // Each caption is laid out on a copy of the window's label, so the session's own form is left
    // untouched.
    for (const Label& shown : everyShownCaption(session.form().language)) {
        const std::optional<ControlRef> ref = labelShowing(shown);
        if (!ref)
            continue;
        // The label as the window has it, showing this caption.
        Label label = *std::get<const Label*>(graphicOf(session.form(), *ref));
        label.caption = shown.caption;
        // An auto-sized label is first resized to its one-line box, which the session gives in
        // design pixels and which is converted to twips here, so that the box written is the one
        // that caption would get.
        if (label.autoSize) {
            const PixelSize size = session.oneLineBoxOf(label);
            label.box.width = designPixels.twips(size.width);
            label.box.height = designPixels.twips(size.height);
        }
        json.beginObject();
        json.key("part").value(partId(*ref));
        json.key("caption").value(label.caption);
        json.key("autoSize").value(label.autoSize);
        const LaidCaption& caption = session.captionOf(label);
        writeFont(json, caption.font);
        json.key("box");
        writeBox(json, label.box, pixels);
        writeLines(json, caption, pixels, true);
        json.endObject();
    }
    json.endArray();
}

// Only the panel's object carries a nested holes array; every other part has just its id, name,
// text flag and box.
void writeParts(JsonText& json, const Form& form, const PixelScale& pixels)
{
    json.beginArray();
    for (const ControlRef part : readingOrder(form)) {
        json.beginObject();
        json.key("id").value(partId(part));
        json.key("name").value(partName(form, part));
        json.key("text").value(isTextPart(part));
        json.key("box");
        writeBox(json, partBox(form, part), pixels);
        if (part == parts::panel)
            writeHoles(json, form, pixels);
        json.endObject();
    }
    json.endArray();
}

void writeColours(JsonText& json, const Form& form)
{
    json.beginObject();
    json.key("window").value(cssColour(form.backColor));
    json.key("ringOuter").value(cssColour(colours::focusRingOuter));
    json.key("ringInner").value(cssColour(colours::focusRingInner));
    json.endObject();
}

void writeButtonFaces(JsonText& json, const Form& form)
{
    json.beginArray();
    for (const auto& [name, button] : buttonCodes) {
        // entryOf gives a pointer to a CommandButton member of Form, and form.* picks that button
        // out of this window.
        const CommandButton& model = form.*entryOf(button).button;
        json.beginObject();
        json.key("name").value(name);
        json.key("caption").value(model.caption);
        writeFont(json, model.font);
        // A graphical button's face takes its own colour; a standard one keeps the page's.
        json.key("colour");
        if (model.style == ButtonStyle::graphical)
            json.value(cssColour(model.backColor));
        else
            json.null();
        json.endObject();
    }
    json.endArray();
}

// With no notice the value is JSON null, not an empty object; the height is converted through the
// page's scale.
void writeNotice(JsonText& json, const Notice* notice, const PixelScale& pixels)
{
    if (!notice) {
        json.null();
        return;
    }
    json.beginObject();
    json.key("text").value(notice->text);
    writeFont(json, notice->font);
    json.key("fore").value(cssColour(notice->textColour));
    json.key("back").value(cssColour(notice->backColour));
    json.key("height").value(pixels.pixels(notice->height));
    json.key("shownMs").value(notice->shownMs);
    json.endObject();
}

void writeAnnouncements(JsonText& json, const std::vector<Announcement>& said)
{
    json.beginArray();
    for (const Announcement& announcement : said) {
        json.beginObject();
        json.key("part");
        // A missing part means the announcement is about the window itself.
        if (announcement.part)
            json.value(partId(*announcement.part));
        else
            json.null();
        json.key("change").value(changeName(announcement.change));
        json.endObject();
    }
    json.endArray();
}

} // namespace tidora
