// Caption layout with the design's line spacing.
#include "qt/caption_layout.h"

#include "core/shown_captions.h"
#include "qt/fonts.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tidora {

namespace {

// Each character of a text once.
QString distinctCharacters(const QString& text)
{
    QList<uint> characters = text.toUcs4();
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), characters.size());
}

// The glyph boxes the renderer reports for a text set on one line, from the pen at (0, 0) on the
// baseline; every face the font draws the text in is asked.
QRectF glyphBoxesOf(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QRectF boxes;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            boxes |= raw.boundingRect(glyphs[i]).translated(positions[i]);
    }
    return boxes.translated(0, -line.ascent());
}

// The pixels a text set on one line inks when drawn, from the pen at (0, 0) on the baseline.
QRectF drawnInkOf(const QString& text, const QFont& font)
{
    const int em = std::max(font.pixelSize(), 1);
    const QPoint pen(2 * em, 3 * em);
    QImage image(static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 4 * em, 4 * em,
                 QImage::Format_Alpha8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(pen, text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return QRectF(ink.translated(-pen));
}

// Where a text set on one line inks, from the pen at (0, 0) on the baseline, in whole pixels. A
// face drawn as it is inks within the glyph boxes its renderer reports; a bold that the renderer
// makes up by thickening a regular face inks up to a pixel beyond them, so bold text is drawn.
QRectF inkOf(const QString& text, const Font& font)
{
    const QFont qfont = qFontOf(font);
    return font.bold ? drawnInkOf(text, qfont) : glyphBoxesOf(text, qfont);
}

} // namespace

double inkAscentOf(const Font& font)
{
    const QString characters = distinctCharacters(QString::fromStdString(textShownIn(font)));
    const QFont qfont = qFontOf(font);
    if (font.bold || !(qfont.styleStrategy() & QFont::NoFontMerging))
        return std::ceil(-inkOf(characters, font).top());
    // One face draws every character: its glyph boxes, with no need to shape the text. The
    // glyphs of captions laid out already are kept by the face.
    const QRawFont raw = QRawFont::fromFont(qfont);
    double top = 0;
    for (const quint32 glyph : raw.glyphIndexesForString(characters))
        top = std::min(top, raw.boundingRect(glyph).top());
    return std::ceil(-top);
}

LineMetrics lineMetricsOf(const Font& font)
{
    const QFontMetricsF metrics(qFontOf(font));
    const double em = pixelSizeOf(font.points);
    const double faceHeight = metrics.ascent() + metrics.descent();
    const double ascent = faceHeight > 0 ? em * metrics.ascent() / faceHeight : em;
    return {std::max(ascent, inkAscentOf(font)), em};
}

QSizeF oneLineSize(const QString& caption, const Font& font)
{
    const double advance = QFontMetricsF(qFontOf(font)).horizontalAdvance(caption);
    // Wide enough that the ink stays inside with the caption centred on its advance, whatever the
    // fraction of a pixel the pen starts at (a pixel more each side); an em high, or more if the ink
    // reaches lower below the first baseline.
    const QRectF ink = inkOf(caption, font).adjusted(-1, 0, 1, 0);
    const double width = std::max({advance, advance - 2 * ink.left(), 2 * ink.right() - advance});
    const double height = std::max(static_cast<double>(pixelSizeOf(font.points)),
                                   lineMetricsOf(font).firstBaseline + ink.bottom());
    return {std::ceil(width), std::ceil(height)};
}

const QTextLayout& CaptionLayouts::layout(const Label& label, double width)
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

    slot->beginLayout();
    std::vector<QTextLine> lines;
    for (QTextLine line = slot->createLine(); line.isValid(); line = slot->createLine()) {
        line.setLineWidth(width);
        lines.push_back(line);
    }
    // Measured once the caption's own glyphs are loaded, which the face keeps.
    const FontKey fontKey{label.font.face, pixelSizeOf(label.font.points), label.font.bold};
    auto found = metrics_.find(fontKey);
    if (found == metrics_.end())
        found = metrics_.emplace(fontKey, lineMetricsOf(label.font)).first;
    double baseline = std::max(found->second.firstBaseline, translatedInkAscent(label));
    for (QTextLine& line : lines) {
        line.setPosition(QPointF(0, baseline - line.ascent()));
        baseline += found->second.lineAdvance;
    }
    slot->endLayout();
    return *slot;
}

double CaptionLayouts::translatedInkAscent(const Label& label)
{
    const FontKey fontKey{label.font.face, pixelSizeOf(label.font.points), label.font.bold};
    auto found = designCharacters_.find(fontKey);
    if (found == designCharacters_.end())
        found = designCharacters_
                    .emplace(fontKey,
                             distinctCharacters(QString::fromStdString(textShownIn(label.font))).toUcs4())
                    .first;
    const QString caption = QString::fromStdString(label.caption);
    const QList<uint>& known = found->second;
    const QList<uint> characters = caption.toUcs4();
    const bool allKnown = std::all_of(characters.begin(), characters.end(), [&known](uint c) {
        return std::binary_search(known.begin(), known.end(), c);
    });
    return allKnown ? 0 : std::ceil(-inkOf(caption, label.font).top());
}

void CaptionLayouts::draw(QPainter& painter, const Label& label, const QRectF& box)
{
    if (label.caption.empty())
        return;
    const QTextLayout& laidOut = layout(label, box.width());
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(QColor(redOf(label.foreColor), greenOf(label.foreColor), blueOf(label.foreColor)));
    laidOut.draw(&painter, box.topLeft());
    painter.restore();
}

} // namespace tidora
