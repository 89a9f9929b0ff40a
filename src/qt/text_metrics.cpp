// Measuring captions in the desktop's faces.
#include "qt/text_metrics.h"

#include "qt/fonts.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tidora {

namespace {

// Passes the byte count along with the data, so the view needs no terminating zero and the UTF-8
// is decoded to exactly its length.
QString qStringOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The glyph boxes the renderer reports for a text set on one line, from the pen at (0, 0) on the
// baseline; every face the font draws the text in is asked.
QRectF glyphBoxesOf(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    // A line created without a width takes the whole text, so every glyph lands on this one line.
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QRectF boxes;
    // Each run carries the raw font of the face that drew it, so characters that font merging sent
    // to a fallback face are measured in that face's glyphs.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            boxes |= raw.boundingRect(glyphs[i]).translated(positions[i]);
    }
    // The layout places glyphs from the line's top; shifting up by the ascent puts the baseline at
    // y = 0, so a glyph reaching 10 pixels over a 12-pixel ascent gets a top of -10.
    return boxes.translated(0, -line.ascent());
}

// The pixels a text set on one line inks when drawn, from the pen at (0, 0) on the baseline.
QRectF drawnInkOf(const QString& text, const QFont& font)
{
    // A font set in points reports a pixel size of -1, hence the floor of 1. For a 16-pixel font
    // with an advance of 50.3, the image is 51 + 64 by 64 pixels and the pen stands at (32, 48),
    // leaving room on every side for ink beyond the advance.
    const int em = std::max(font.pixelSize(), 1);
    const QPoint pen(2 * em, 3 * em);
    QImage image(static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 4 * em, 4 * em,
                 QImage::Format_Alpha8);
    image.fill(0);
    {
        // The painter must be finished before the pixels are read, so it lives in this inner
        // scope.
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(pen, text);
    }
    // A text that inks nothing, such as spaces, leaves this empty.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    // Relative to the pen, so ink above the baseline has a negative top.
    return QRectF(ink.translated(-pen));
}

QRectF inkRectOf(const QString& text, const Font& font, const QFont& qfont)
{
    return font.bold ? drawnInkOf(text, qfont) : glyphBoxesOf(text, qfont);
}

} // namespace

const QFont& QtTextMetrics::qFont(const Font& font)
{
    // Fonts that differ only in points but share a pixel size share one entry. The map's elements
    // stay put when others are added, so the returned reference outlives later inserts.
    const auto key = std::tuple{font.face, pixelSizeOf(font.points), font.bold};
    auto found = fonts_.find(key);
    if (found == fonts_.end())
        found = fonts_.emplace(key, qFontOf(font)).first;
    return found->second;
}

double QtTextMetrics::advanceOf(std::string_view run, const Font& font)
{
    return QFontMetricsF(qFont(font)).horizontalAdvance(qStringOf(run));
}

FaceExtent QtTextMetrics::faceExtentOf(const Font& font)
{
    const QFontMetricsF metrics(qFont(font));
    return {metrics.ascent(), metrics.descent()};
}

InkBox QtTextMetrics::inkOf(std::string_view run, const Font& font)
{
    const QRectF ink = inkRectOf(qStringOf(run), font, qFont(font));
    return {ink.left(), ink.top(), ink.right(), ink.bottom()};
}

double QtTextMetrics::inkAscentOf(std::string_view characters, const Font& font)
{
    const QString text = qStringOf(characters);
    const QFont& qfont = qFont(font);
    // A bold face, or a font that may hand characters to other faces, needs the text set or drawn;
    // only an unmerged regular face can answer from its own glyph boxes.
    if (font.bold || !(qfont.styleStrategy() & QFont::NoFontMerging))
        return std::ceil(-inkRectOf(text, font, qfont).top());
    const QRawFont raw = QRawFont::fromFont(qfont);
    // Starting at 0 keeps the answer from going below 0; a glyph top of -11.3 gives 12.
    double top = 0;
    for (const quint32 glyph : raw.glyphIndexesForString(text))
        top = std::min(top, raw.boundingRect(glyph).top());
    return std::ceil(-top);
}

} // namespace tidora
