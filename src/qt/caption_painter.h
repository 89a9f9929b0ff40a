// Drawing a caption as the core laid it out: each line at its pen and baseline, clipped to the label's box.
#pragma once

#include "core/captions/caption_layout.h"

#include <QColor>
#include <QRectF>
#include <QTextLayout>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class QPainter;

namespace tidora {

class CaptionPainter {
  public:
    // Draws the lines at the box's top-left corner (design pixels: the painter carries the zoom).
    void draw(QPainter& painter, const LaidCaption& caption, const QRectF& box, QColor colour);

    // The caption's lines, set in its font and placed from the box's top-left corner; kept while
    // the same lines are drawn.
    [[nodiscard]] const std::vector<std::unique_ptr<QTextLayout>>& linesOf(const LaidCaption& caption);

  private:
    using Key = std::tuple<Face, int, bool, std::vector<std::tuple<std::string, double, double>>>;
    std::map<Key, std::vector<std::unique_ptr<QTextLayout>>> lines_;
};

} // namespace tidora
