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

// A caption as a front end paints it: its lines, set in a font (the label's own, at its whole pixel
// size), clipped to the label's box.
struct LaidCaption {
    std::vector<CaptionLine> lines;
    Font font;
    [[nodiscard]] int pixelSize() const { return pixelSizeOf(font.points); }
    bool operator==(const LaidCaption&) const = default;
};

// Where the first line's baseline lies below the box's top: where the face's own ascent puts it in
// a line one em high, or lower when the highest ink of a character the game shows in the font rises
// higher, so that no glyph's top is cut by the box.
[[nodiscard]] double firstBaselineOf(const FaceExtent& face, double em, double inkAscent);

// The rule, on one front end's (or tool's) measurements, keeping what it has measured. Lines are
// set one em apart, as the design's faces set them (two lines of a 29 px caption fit a 65 px box),
// each centred across the box and broken as line_breaking.h says. An auto-sized label takes its
// caption on one line.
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
    [[nodiscard]] double firstBaseline(const Font& font);

  private:
    using FontKey = std::tuple<Face, int, bool>;

    // How high the ink of a caption with characters the design never shows in its font reaches (a
    // translation's): its lines are set that much lower, so that no glyph of it is cut at the top
    // either. 0 for a caption of the design's own characters, which the first baseline allows for.
    [[nodiscard]] double translatedInkAscent(std::string_view caption, const Font& font);

    using CaptionKey = std::tuple<std::string, Face, int, bool, double, double>;

    TextMetrics& metrics_;
    std::map<FontKey, double> baselines_;
    std::map<FontKey, std::vector<char32_t>> designCharacters_; // in code point order
    std::map<CaptionKey, LaidCaption> laid_;
};

} // namespace tidora
