// Captions drawn with QTextLayout, one layout a line, where the core placed the lines.
#include "qt/caption_painter.h"

#include "qt/fonts.h"

#include <QPainter>

namespace tidora {

const std::vector<std::unique_ptr<QTextLayout>>& CaptionPainter::linesOf(const LaidCaption& caption)
{
    Key key{caption.font.face, caption.pixelSize(), caption.font.bold, {}};
    for (const CaptionLine& line : caption.lines)
        std::get<3>(key).emplace_back(line.text, line.x, line.baseline);
    auto& slot = lines_[std::move(key)];
    if (!slot.empty() || caption.lines.empty())
        return slot;
    const QFont font = qFontOf(caption.font);
    for (const CaptionLine& line : caption.lines) {
        const QString text = QString::fromStdString(line.text);
        auto& laid = slot.emplace_back(std::make_unique<QTextLayout>(text, font));
        laid->setCacheEnabled(true);
        laid->beginLayout();
        QTextLine set = laid->createLine();
        // The whole line, as the core broke it: no wrapping of Qt's own.
        set.setNumColumns(static_cast<int>(text.size()));
        set.setPosition(QPointF(line.x, line.baseline - set.ascent()));
        laid->endLayout();
    }
    return slot;
}

void CaptionPainter::draw(QPainter& painter, const LaidCaption& caption, const QRectF& box, QColor colour)
{
    if (caption.lines.empty())
        return;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(colour);
    for (const auto& line : linesOf(caption))
        line->draw(&painter, box.topLeft());
    painter.restore();
}

} // namespace tidora
