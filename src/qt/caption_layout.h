// Laying out and drawing a label's caption: centred from the top edge, wrapped at the box width.
#pragma once

#include "core/controls.h"

#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <map>
#include <memory>
#include <tuple>

class QPainter;

namespace tidora {

// Lines are set one em apart, as the design's faces set them: two lines of a 29 px caption fit a
// 65 px box. The first baseline lies where the face's own ascent would put it in an em-high line,
// or lower when a character the game shows in that font rises higher: no glyph is cut at the top.
struct LineMetrics {
    double firstBaseline = 0;
    double lineAdvance = 0;
};
[[nodiscard]] LineMetrics lineMetricsOf(const Font& font);

// How far above the baseline the highest ink of any character the game shows in a font reaches,
// in whole pixels, as the font draws it.
[[nodiscard]] double inkAscentOf(const Font& font);

// The size a caption takes on one line, in pixels, with room for all its ink: what an auto-sized
// label becomes.
[[nodiscard]] QSizeF oneLineSize(const QString& caption, const Font& font);

// Laid-out captions, kept while a caption, font and width stay the same.
class CaptionLayouts {
  public:
    // Draws the caption clipped to the label's box.
    void draw(QPainter& painter, const Label& label, const QRectF& box);

    // The caption laid out for a box of this width, lines placed from the box's top-left corner.
    const QTextLayout& layout(const Label& label, double width);

  private:
    // How high the ink of a caption with characters the design never shows in its font reaches
    // (a translation's): it is set that much lower, so that its glyphs are not cut at the top
    // either. 0 for a caption of the design's own characters, which the first baseline allows for.
    double translatedInkAscent(const Label& label);

    using FontKey = std::tuple<Face, int, bool>;
    using Key = std::tuple<std::string, Face, double, bool, double>;
    std::map<FontKey, LineMetrics> metrics_;
    std::map<FontKey, QList<uint>> designCharacters_; // sorted
    std::map<Key, std::unique_ptr<QTextLayout>> layouts_;
};

} // namespace tidora
