// Lays out the start window of every arrangement with the core's own rules on the cut faces'
// metrics, and writes it as JSON for the page's static start screen: the paint list as the engine's
// view gives it, each caption line's outlines, the buttons, and the media condition that picks it;
// and the same window in every translation, its captions as text in the cuts the page sets them in.
#include "core/event_tables.h"
#include "core/session.h"
#include "core/texts/language.h"
#include "web/json_text.h"
#include "web/start_screen/arrangement_queries.h"
#include "web/start_screen/font_file_metrics.h"
#include "web/window_view.h"

#include "core/captions/utf8_characters.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <variant>

namespace {

using namespace tidora;

// A front end that only measures: the start window is laid out, never shown or timed.
class MeasuringFrontEnd final : public FrontEnd {
  public:
    explicit MeasuringFrontEnd(FontFileMetrics& metrics) : metrics_(metrics) {}
    TextMetrics& textMetrics() override { return metrics_; }
    void showWindow() override {}
    void unloadWindow() override {}
    void quit() override {}
    void openAddress(std::string_view) override {}
    void startTimer(TimerName, int) override {}
    void stopTimer(TimerName) override {}
    void repaint(const Box&) override {}
    bool prefersReducedMotion() override { return false; }

  private:
    FontFileMetrics& metrics_;
};

// Each glyph the start screens show, once: its outline by its key (face, size, weight, character).
using Glyphs = std::map<std::string, std::string>;

std::string glyphKey(const Font& font, char32_t character)
{
    return std::string(keyOf(webFaceOf(font.face))) + "-" + std::to_string(pixelSizeOf(font.points)) +
           (font.bold ? "b-" : "-") + std::to_string(static_cast<unsigned long>(character));
}

// A line's glyphs: each one's key and its pen from the line's, in design pixels.
void writeGlyphPlaces(JsonText& json, const CaptionLine& line, const Font& font, FontFileMetrics& metrics,
                      Glyphs& glyphs)
{
    json.beginArray();
    double pen = 0;
    for (const Utf8Character& c : charactersOf(line.text)) {
        const std::string key = glyphKey(font, c.code);
        if (!glyphs.contains(key))
            glyphs[key] = metrics.outlineOf(c.code, font);
        json.beginArray().value(key).value(pen).endArray();
        pen += metrics.characterAdvanceOf(c.code, font);
    }
    json.endArray();
}

// The button's caption as the page's button sets it: on one line, the face's extent centred in the
// button.
void writeButtonCaption(JsonText& json, const CommandButton& button, FontFileMetrics& metrics)
{
    const FaceExtent extent = metrics.faceExtentOf(button.font);
    json.key("advance").value(metrics.advanceOf(button.caption, button.font));
    json.key("ascent").value(extent.ascent);
    json.key("descent").value(extent.descent);
}

// The start window of an arrangement in a translation: its paint list, which of its captions the
// page sets in the cuts for the translations, and the buttons' captions.
void writeTranslation(JsonText& json, Arrangement arrangement, Language language, FontFileMetrics& metrics)
{
    MeasuringFrontEnd frontEnd(metrics);
    Session session(frontEnd, [](int) { return std::int16_t{0}; });
    session.setLanguage(language);
    session.arrange(arrangement);
    session.start();
    const Form& form = session.form();
    json.beginObject();
    json.key("language").value(language.code());
    json.key("paint");
    writePaintList(json, session, designPixels);
    json.key("translatedCut").beginArray();
    for (const ControlRef ref : session.paintList()) {
        const GraphicView control = graphicOf(form, ref);
        const auto* const* label = std::get_if<const Label*>(&control);
        json.value(label && metrics.setInTranslatedCut((*label)->caption, session.captionOf(**label).font));
    }
    json.endArray();
    // Each line's middle from its box's left: the page centres the text there, so that an engine
    // that sets it a little wider or narrower (WebKit's whole-pixel advances) keeps it where the
    // game, which measures it in that engine, puts it.
    json.key("middles").beginArray();
    for (const ControlRef ref : session.paintList()) {
        json.beginArray();
        const GraphicView control = graphicOf(form, ref);
        if (const auto* const* label = std::get_if<const Label*>(&control)) {
            for (const CaptionLine& line : session.captionOf(**label).lines)
                json.value(line.x + line.width / 2);
        }
        json.endArray();
    }
    json.endArray();
    json.key("buttonCaptions").beginArray();
    for (const ButtonEntry& entry : buttonTable) {
        const CommandButton& button = form.*entry.button;
        json.beginObject();
        json.key("text").value(button.caption);
        json.key("face").value(keyOf(webFaceOf(button.font.face)));
        json.key("size").value(pixelSizeOf(button.font.points));
        json.key("bold").value(button.font.bold);
        json.key("translatedCut").value(metrics.setInTranslatedCut(button.caption, button.font));
        writeButtonCaption(json, button, metrics);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

void writeArrangement(JsonText& json, Arrangement arrangement, FontFileMetrics& metrics, Glyphs& glyphs)
{
    MeasuringFrontEnd frontEnd(metrics);
    // The trap's place does not show on the start screen.
    Session session(frontEnd, [](int) { return std::int16_t{0}; });
    session.arrange(arrangement);
    session.start();
    const Form& form = session.form();
    const Extent size = referenceSize(arrangement);

    json.beginObject();
    json.key("name").value(arrangementName(arrangement));
    json.key("media").value(mediaConditionFor(arrangement));
    json.key("width").value(designPixels.pixels(size.width));
    json.key("height").value(designPixels.pixels(size.height));
    json.key("colours");
    writeColours(json, form);
    json.key("paint");
    writePaintList(json, session, designPixels);
    // Each paint item's caption lines as glyphs, in the order of its lines.
    json.key("glyphs").beginArray();
    for (const ControlRef ref : session.paintList()) {
        json.beginArray();
        const GraphicView control = graphicOf(form, ref);
        if (const auto* const* label = std::get_if<const Label*>(&control)) {
            const LaidCaption& caption = session.captionOf(**label);
            for (const CaptionLine& line : caption.lines)
                writeGlyphPlaces(json, line, caption.font, metrics, glyphs);
        }
        json.endArray();
    }
    json.endArray();
    json.key("buttons").beginArray();
    for (const ButtonEntry& entry : buttonTable)
        writeBox(json, (form.*entry.button).box, designPixels);
    json.endArray();
    json.key("buttonFaces");
    writeButtonFaces(json, form);
    // The buttons' captions as the page's buttons set them: on one line, the face's extent
    // centred in the button.
    json.key("buttonCaptions").beginArray();
    for (const ButtonEntry& entry : buttonTable) {
        const CommandButton& button = form.*entry.button;
        json.beginObject();
        writeButtonCaption(json, button, metrics);
        json.key("glyphs");
        writeGlyphPlaces(json, CaptionLine{button.caption}, button.font, metrics, glyphs);
        json.endObject();
    }
    json.endArray();
    json.key("translations").beginArray();
    for (const Language language : everyLanguage()) {
        if (!language.isDesign())
            writeTranslation(json, arrangement, language, metrics);
    }
    json.endArray();
    json.endObject();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: %s GOTHIC_FACE POP_FACE TRANSLATED_GOTHIC_FACE TRANSLATED_POP_FACE OUT.json\n",
                     argv[0]);
        return 2;
    }
    try {
        FontFileMetrics metrics(argv[1], argv[2], argv[3], argv[4]);
        JsonText json;
        Glyphs glyphs;
        json.beginObject();
        json.key("arrangements").beginArray();
        for (const Arrangement arrangement :
             {Arrangement::design, Arrangement::portrait, Arrangement::landscape})
            writeArrangement(json, arrangement, metrics, glyphs);
        json.endArray();
        json.key("glyphs").beginObject();
        for (const auto& [key, outline] : glyphs)
            json.key(key).value(outline);
        json.endObject();
        json.endObject();
        std::ofstream out(argv[5], std::ios::binary);
        out << json.text() << '\n';
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[5]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
