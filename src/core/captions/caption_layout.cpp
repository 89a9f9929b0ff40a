// Setting captions in their boxes, on the measurements a front end hands in.
#include "core/captions/caption_layout.h"

#include "core/captions/line_breaking.h"
#include "core/captions/utf8_characters.h"
#include "core/shown_captions.h"

#include <algorithm>
#include <cmath>

namespace tidora {

// The face's ascent takes its share of one em, and the ink may push the baseline lower. With
// ascent 24, descent 6 and em 29, the share is 29 × 24 / 30 = 23.2; if the ink ascent is 25, the
// baseline is 25. A face that reports no height puts the baseline a whole em down.
double firstBaselineOf(const FaceExtent& face, double em, double inkAscent)
{
    const double faceHeight = face.ascent + face.descent;
    const double share = faceHeight > 0 ? em * face.ascent / faceHeight : em;
    return std::max(share, inkAscent);
}

namespace {

// The font's face at another whole pixel size; the font itself at its own.
Font sizedTo(const Font& font, int pixelSize)
{
    // At its own pixel size the font is returned as it is, keeping its exact points. Other sizes
    // go back to points at 96 px per inch: 20 px becomes 15 pt.
    if (pixelSize == pixelSizeOf(font.points))
        return font;
    return {font.face, pixelSize * 72.0 / 96.0, font.bold};
}

bool fits(const std::vector<BrokenLine>& lines, double em, const PixelSize& box)
{
    // Lines allowed are the whole ems that fit the height: a 65 px box at 29 px holds 2. A box
    // shorter than one em still holds a single line.
    const auto room = std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(box.height / em)));
    return lines.size() <= room && std::all_of(lines.begin(), lines.end(), [&box](const BrokenLine& line) {
               return line.width <= box.width;
           });
}

} // namespace

// Cached by design font and set pixel size. The ink ascent covers every distinct character the
// game shows in the design font, measured in the set font, so every caption in that font shares
// one baseline.
double CaptionLayouts::firstBaseline(const Font& design, const Font& set)
{
    const std::pair key{FontKey{design.face, pixelSizeOf(design.points), design.bold},
                        pixelSizeOf(set.points)};
    if (const auto found = baselines_.find(key); found != baselines_.end())
        return found->second;
    const double em = pixelSizeOf(set.points);
    const double inkAscent = metrics_.inkAscentOf(distinctCharacters(textShownIn(design)), set);
    const double baseline = firstBaselineOf(metrics_.faceExtentOf(set), em, inkAscent);
    baselines_.emplace(key, baseline);
    return baseline;
}

// The result is a reference into a std::map, so it stays valid when later captions are added.
const LaidCaption& CaptionLayouts::layOut(std::string_view caption, const Font& font, const PixelSize& box)
{
    CaptionKey key{
        std::string(caption), font.face, pixelSizeOf(font.points), font.bold, box.width, box.height};
    if (const auto found = laid_.find(key); found != laid_.end())
        return found->second;
    LaidCaption laid{{}, font};
    // The lines first: the glyphs a front end loads for them serve the first baseline too.
    const int designSize = pixelSizeOf(font.points);
    // For 29 px the floor is 20, so sizes 29 down to 20 are tried. At 12 px or below the floor is
    // the design size, so there is only one try.
    const int floor = shrinkFloorOf(designSize);
    std::vector<BrokenLine> lines;
    for (int size = designSize;; --size) {
        laid.font = sizedTo(font, size);
        lines = breakLines(caption, box.width, [this, &laid](std::string_view run) {
            return metrics_.advanceOf(run, laid.font);
        });
        // The floor is tested first, so the last size is kept even when its lines do not fit.
        if (size <= floor || fits(lines, size, box))
            break;
    }
    // An empty caption breaks into no lines and keeps the design font with no lines.
    if (!lines.empty()) {
        const double em = laid.pixelSize();
        // The shared baseline is pushed lower only when the caption has characters outside the
        // design font's set.
        double baseline =
            std::max(firstBaseline(font, laid.font), translatedInkAscent(caption, font, laid.font));
        for (const BrokenLine& line : lines) {
            // Centred across the box; a line wider than the box gets a negative x.
            laid.lines.push_back({line.text, (box.width - line.width) / 2, baseline, line.width});
            baseline += em;
        }
    }
    return laid_.emplace(std::move(key), std::move(laid)).first->second;
}

double CaptionLayouts::translatedInkAscent(std::string_view caption, const Font& design, const Font& set)
{
    const FontKey key{design.face, pixelSizeOf(design.points), design.bold};
    auto known = designCharacters_.find(key);
    if (known == designCharacters_.end()) {
        std::vector<char32_t> codes;
        for (const Utf8Character& c : charactersOf(distinctCharacters(textShownIn(design))))
            codes.push_back(c.code);
        // distinctCharacters returns code point order, which the binary_search below relies on.
        known = designCharacters_.emplace(key, std::move(codes)).first;
    }
    const std::vector<char32_t>& codes = known->second;
    const std::vector<Utf8Character> characters = charactersOf(caption);
    const bool allKnown = std::all_of(characters.begin(), characters.end(), [&codes](const Utf8Character& c) {
        return std::binary_search(codes.begin(), codes.end(), c.code);
    });
    return allKnown ? 0 : metrics_.inkAscentOf(distinctCharacters(caption), set);
}

// Each ink edge gets a pixel more. Centring on the advance needs W ≥ advance − 2·left and W ≥
// 2·right − advance. With advance 50, ink.left −3 and ink.right 52, the candidates are 50, 58 and
// 56, so the width is 58.
PixelSize CaptionLayouts::oneLineBox(std::string_view caption, const Font& font)
{
    const double advance = metrics_.advanceOf(caption, font);
    const InkBox ink = metrics_.inkOf(caption, font);
    const double left = ink.left - 1;
    const double right = ink.right + 1;
    const double width = std::max({advance, advance - 2 * left, 2 * right - advance});
    // The height is an em, or deeper where the ink's bottom falls below the shared first baseline.
    const double height =
        std::max(static_cast<double>(pixelSizeOf(font.points)), firstBaseline(font) + ink.bottom);
    return {std::ceil(width), std::ceil(height)};
}

} // namespace tidora
