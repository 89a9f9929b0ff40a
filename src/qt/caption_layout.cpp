// Caption layout with the design's line spacing.
#include "qt/caption_layout.h"

#include "qt/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace tidora {

LineMetrics lineMetricsOf(const Font& font)
{
    const QFontMetricsF metrics(qFontOf(font));
    const double em = pixelSizeOf(font.points);
    const double faceHeight = metrics.ascent() + metrics.descent();
    const double ascent = faceHeight > 0 ? em * metrics.ascent() / faceHeight : em;
    return {ascent, em};
}

QSizeF oneLineSize(const QString& caption, const Font& font)
{
    const QFontMetricsF metrics(qFontOf(font));
    return {std::ceil(metrics.horizontalAdvance(caption)), static_cast<double>(pixelSizeOf(font.points))};
}

const QTextLayout& CaptionLayouts::layoutFor(const Label& label, double width)
{
    Key key{label.caption, label.font.face, label.font.points, label.font.bold, width};
    auto& slot = layouts_[key];
    if (slot)
        return *slot;

    slot = std::make_unique<QTextLayout>(QString::fromStdString(label.caption), qFontOf(label.font));
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    slot->setTextOption(option);
    slot->setCacheEnabled(true);

    const LineMetrics metrics = lineMetricsOf(label.font);
    double baseline = metrics.ascent;
    slot->beginLayout();
    for (QTextLine line = slot->createLine(); line.isValid(); line = slot->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, baseline - line.ascent()));
        baseline += metrics.lineAdvance;
    }
    slot->endLayout();
    return *slot;
}

void CaptionLayouts::draw(QPainter& painter, const Label& label, const QRectF& box)
{
    if (label.caption.empty())
        return;
    const QTextLayout& layout = layoutFor(label, box.width());
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(QColor(redOf(label.foreColor), greenOf(label.foreColor), blueOf(label.foreColor)));
    layout.draw(&painter, box.topLeft());
    painter.restore();
}

} // namespace tidora
