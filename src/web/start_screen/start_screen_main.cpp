// Lays out the start window of every arrangement with the core's own rules on the cut faces'
// metrics, and writes it as JSON for the page's static start screen: the paint list as the engine's
// view gives it, each caption line's outlines, the buttons, and the media condition that picks it.
#include "core/event_tables.h"
#include "core/session.h"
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
        const FaceExtent extent = metrics.faceExtentOf(button.font);
        json.beginObject();
        json.key("advance").value(metrics.advanceOf(button.caption, button.font));
        json.key("ascent").value(extent.ascent);
        json.key("descent").value(extent.descent);
        json.key("glyphs");
        writeGlyphPlaces(json, CaptionLine{button.caption}, button.font, metrics, glyphs);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s GOTHIC_FACE POP_FACE OUT.json\n", argv[0]);
        return 2;
    }
    try {
        FontFileMetrics metrics(argv[1], argv[2]);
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
        std::ofstream out(argv[3], std::ios::binary);
        out << json.text() << '\n';
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
