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

// Lines are set one em apart with the baseline where the face's own ascent would put it in an
// em-high line, as the design's faces were: two lines of a 29 px caption fit a 65 px box.
struct LineMetrics {
    double ascent = 0;
    double lineAdvance = 0;
};
[[nodiscard]] LineMetrics lineMetricsOf(const Font& font);

// The size a caption takes on one line, in pixels: what an auto-sized label becomes.
[[nodiscard]] QSizeF oneLineSize(const QString& caption, const Font& font);

// Laid-out captions, kept while a caption, font and width stay the same.
class CaptionLayouts {
  public:
    void draw(QPainter& painter, const Label& label, const QRectF& box);

  private:
    using Key = std::tuple<std::string, Face, double, bool, double>;
    const QTextLayout& layoutFor(const Label& label, double width);
    std::map<Key, std::unique_ptr<QTextLayout>> layouts_;
};

} // namespace tidora
