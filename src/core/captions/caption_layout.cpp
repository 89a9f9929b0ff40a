// Setting captions in their boxes, on the measurements a front end hands in.
#include "core/captions/caption_layout.h"

#include "core/captions/line_breaking.h"
#include "core/captions/utf8_characters.h"
#include "core/shown_captions.h"

#include <algorithm>
#include <cmath>

namespace tidora {

double firstBaselineOf(const FaceExtent& face, double em, double inkAscent)
{
    const double faceHeight = face.ascent + face.descent;
    const double share = faceHeight > 0 ? em * face.ascent / faceHeight : em;
    return std::max(share, inkAscent);
}

double CaptionLayouts::firstBaseline(const Font& font)
{
    const FontKey key{font.face, pixelSizeOf(font.points), font.bold};
    if (const auto found = baselines_.find(key); found != baselines_.end())
        return found->second;
    const double em = pixelSizeOf(font.points);
    const double inkAscent = metrics_.inkAscentOf(distinctCharacters(textShownIn(font)), font);
    const double baseline = firstBaselineOf(metrics_.faceExtentOf(font), em, inkAscent);
    baselines_.emplace(key, baseline);
    return baseline;
}

const LaidCaption& CaptionLayouts::layOut(std::string_view caption, const Font& font, const PixelSize& box)
{
    CaptionKey key{
        std::string(caption), font.face, pixelSizeOf(font.points), font.bold, box.width, box.height};
    if (const auto found = laid_.find(key); found != laid_.end())
        return found->second;
    LaidCaption laid{{}, font};
    // The lines first: the glyphs a front end loads for them serve the first baseline too.
    const std::vector<BrokenLine> lines = breakLines(
        caption, box.width, [this, &font](std::string_view run) { return metrics_.advanceOf(run, font); });
    if (!lines.empty()) {
        const double em = pixelSizeOf(font.points);
        double baseline = std::max(firstBaseline(font), translatedInkAscent(caption, font));
        for (const BrokenLine& line : lines) {
            laid.lines.push_back({line.text, (box.width - line.width) / 2, baseline, line.width});
            baseline += em;
        }
    }
    return laid_.emplace(std::move(key), std::move(laid)).first->second;
}

double CaptionLayouts::translatedInkAscent(std::string_view caption, const Font& font)
{
    const FontKey key{font.face, pixelSizeOf(font.points), font.bold};
    auto known = designCharacters_.find(key);
    if (known == designCharacters_.end()) {
        std::vector<char32_t> codes;
        for (const Utf8Character& c : charactersOf(distinctCharacters(textShownIn(font))))
            codes.push_back(c.code);
        known = designCharacters_.emplace(key, std::move(codes)).first;
    }
    const std::vector<char32_t>& codes = known->second;
    const std::vector<Utf8Character> characters = charactersOf(caption);
    const bool allKnown = std::all_of(characters.begin(), characters.end(), [&codes](const Utf8Character& c) {
        return std::binary_search(codes.begin(), codes.end(), c.code);
    });
    return allKnown ? 0 : metrics_.inkAscentOf(distinctCharacters(caption), font);
}

PixelSize CaptionLayouts::oneLineBox(std::string_view caption, const Font& font)
{
    const double advance = metrics_.advanceOf(caption, font);
    const InkBox ink = metrics_.inkOf(caption, font);
    const double left = ink.left - 1;
    const double right = ink.right + 1;
    const double width = std::max({advance, advance - 2 * left, 2 * right - advance});
    const double height =
        std::max(static_cast<double>(pixelSizeOf(font.points)), firstBaseline(font) + ink.bottom);
    return {std::ceil(width), std::ceil(height)};
}

} // namespace tidora
