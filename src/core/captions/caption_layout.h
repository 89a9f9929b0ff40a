// The caption rule: how a label's caption is set in its box, and the box an auto-sized label takes.
#pragma once

#include "core/captions/text_metrics.h"
#include "core/controls.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace tidora {

// A width and height in design pixels.
struct PixelSize {
    double width = 0;
    double height = 0;
    bool operator==(const PixelSize&) const = default;
};

// One line of a laid-out caption, in design pixels from its box's top-left corner.
struct CaptionLine {
    std::string text;    // UTF-8
    double x = 0;        // where the pen starts
    double baseline = 0; // where the line's baseline lies
    double width = 0;    // its advance
    bool operator==(const CaptionLine&) const = default;
};

// A caption as a front end paints it: its lines, set in a font (the label's own at its whole pixel
// size, or that face shrunk to a smaller whole pixel size where the caption would not fit), clipped
// to the label's box.
struct LaidCaption {
    std::vector<CaptionLine> lines;
    Font font;
    [[nodiscard]] int pixelSize() const { return pixelSizeOf(font.points); }
    bool operator==(const LaidCaption&) const = default;
};

// The smallest size, in whole pixels, a caption set at a design size is shrunk to before it is left
// to wrap and be cut: two thirds of the design's size, so that a shrunk caption still reads as the
// same kind of line beside the others (the message stays larger than the grade row's words), and
// never under 12 px, below which the heavy pop faces close up their counters and kanji blur.
[[nodiscard]] constexpr int shrinkFloorOf(int designSize)
{
    const int twoThirds = (2 * designSize + 2) / 3; // rounded up
    const int floor = twoThirds < 12 ? 12 : twoThirds;
    return floor < designSize ? floor : designSize;
}

// Where the first line's baseline lies below the box's top: where the face's own ascent puts it in
// a line one em high, or lower when the highest ink of a character the game shows in the font rises
// higher, so that no glyph's top is cut by the box.
[[nodiscard]] double firstBaselineOf(const FaceExtent& face, double em, double inkAscent);

// The rule, on one front end's (or tool's) measurements, keeping what it has measured. Lines are
// set one em apart, as the design's faces set them (two lines of a 29 px caption fit a 65 px box),
// each centred across the box and broken as line_breaking.h says. A caption fits when its lines
// are as many as whole ems fit the box's height (one at least) and none is wider than the box; one
// that does not fit at the font's size (a translation longer than the design's text) is set a
// pixel smaller, and again, until it fits or reaches shrinkFloorOf the size, where it is set as it
// breaks and the box cuts what is left over. An auto-sized label takes its caption on one line.
class CaptionLayouts {
  public:
    explicit CaptionLayouts(TextMetrics& metrics) : metrics_(metrics) {}

    // A caption set in a box of this size (design pixels).
    [[nodiscard]] const LaidCaption& layOut(std::string_view caption, const Font& font, const PixelSize& box);

    // The box an auto-sized label takes (whole design pixels): its caption on one line, an em high
    // or more if the ink reaches lower below the first baseline, and wide enough that the ink stays
    // inside with the caption centred on its advance, whatever fraction of a pixel the pen starts
    // at (a pixel more each side).
    [[nodiscard]] PixelSize oneLineBox(std::string_view caption, const Font& font);

    // The first baseline of a font, for every caption the game shows in it.
    [[nodiscard]] double firstBaseline(const Font& font) { return firstBaseline(font, font); }

  private:
    using FontKey = std::tuple<Face, int, bool>;

    // The first baseline for every caption the game shows in a design font, set in `set` (the
    // design font, or its face shrunk).
    [[nodiscard]] double firstBaseline(const Font& design, const Font& set);

    // How high the ink of a caption with characters the design never shows in its font reaches (a
    // translation's), set in `set`: its lines are set that much lower, so that no glyph of it is
    // cut at the top either. 0 for a caption of the design's own characters, which the first
    // baseline allows for.
    [[nodiscard]] double translatedInkAscent(std::string_view caption, const Font& design, const Font& set);

    using CaptionKey = std::tuple<std::string, Face, int, bool, double, double>;

    TextMetrics& metrics_;
    std::map<std::pair<FontKey, int>, double> baselines_;       // by design font and size set
    std::map<FontKey, std::vector<char32_t>> designCharacters_; // in code point order
    std::map<CaptionKey, LaidCaption> laid_;
};

} // namespace tidora
