// The desktop's measurements against its painter: every caption the game shows, in every language,
// stays inside its box.
#include "auto_sized_boxes.h"
#include "core/captions/caption_layout.h"
#include "core/design.h"
#include "core/screen_units.h"
#include "core/shown_captions.h"
#include "core/texts/language.h"
#include "qt/caption_painter.h"
#include "qt/fonts.h"
#include "qt/text_metrics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace tidora {
namespace {

// The box a label takes on screen, in logical pixels: an auto-sized label takes the size of the
// caption it holds in the design, whatever the language.
PixelSize boxOf(CaptionLayouts& layouts, const Label& label, const Label& designed)
{
    if (label.autoSize)
        return layouts.oneLineBox(designed.caption, label.font);
    return {designPixels.pixels(label.box.width), designPixels.pixels(label.box.height)};
}

// Draws the caption with no clip into an image with a margin around the box; counts the pixels
// with ink inside and outside the box.
struct Ink {
    int inside = 0;
    int outside = 0;
};
Ink inkOf(CaptionLayouts& layouts, CaptionPainter& painter, const Label& label, const Label& designed,
          qreal ratio)
{
    const PixelSize box = boxOf(layouts, label, designed);
    const LaidCaption& laid = layouts.layOut(label.caption, label.font, box);
    const int margin = 40;
    const QSize logical(static_cast<int>(std::ceil(box.width)) + 2 * margin,
                        static_cast<int>(std::ceil(box.height)) + 2 * margin);
    QImage image(logical * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter qpainter(&image);
        qpainter.setPen(Qt::black);
        for (const auto& line : painter.linesOf(laid))
            line->draw(&qpainter, QPointF(margin, margin));
    }
    const QRectF inBox(margin * ratio, margin * ratio, box.width * ratio, box.height * ratio);
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            if (inBox.contains(QPointF(x + 0.5, y + 0.5)))
                ++ink.inside;
            else
                ++ink.outside;
        }
    }
    return ink;
}

TEST(CaptionPainter, EveryCaptionTheGameShowsStaysInsideItsBox)
{
    registerFaceSubstitutes();
    QtTextMetrics metrics;
    CaptionLayouts layouts(metrics);
    const std::vector<Label> designed = everyShownCaption();
    for (const Language& language : everyLanguage()) {
        const std::vector<Label> shown = everyShownCaption(language);
        ASSERT_EQ(shown.size(), designed.size()) << language.code();
        for (const qreal ratio : {1.0, 2.0}) {
            CaptionPainter painter;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const Ink ink = inkOf(layouts, painter, shown[i], designed[i], ratio);
                EXPECT_GT(ink.inside, 0) << shown[i].caption;
                EXPECT_EQ(ink.outside, 0) << shown[i].caption << " at ratio " << ratio;
            }
        }
    }
}

TEST(CaptionPainter, TheDesignsCaptionsKeepTheirSize)
{
    // Only a caption that does not fit is set smaller: the design's own all fit, on these faces.
    registerFaceSubstitutes();
    QtTextMetrics metrics;
    CaptionLayouts layouts(metrics);
    for (const Label& label : everyShownCaption()) {
        const LaidCaption& laid = layouts.layOut(label.caption, label.font, boxOf(layouts, label, label));
        EXPECT_EQ(laid.font, label.font) << label.caption;
    }
}

TEST(CaptionPainter, DrawsEachLineAtItsPenAndBaseline)
{
    // A made-up placement far from the centre: the painter follows the lines, not a rule of its own.
    registerFaceSubstitutes();
    const Font font{Face::msPGothic, 18, true};
    const LaidCaption laid{{{"今回の", 5, 22, 0}, {"成績は", 40, 52, 0}}, font};
    QImage image(120, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter qpainter(&image);
        CaptionPainter painter;
        painter.draw(qpainter, laid, QRectF(0, 0, 120, 64), Qt::black);
    }
    // Where the ink of each line lies: from its pen on, about its baseline.
    QRect first;
    QRect second;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                (y < 30 ? first : second) |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_NEAR(first.left(), 5, 2);
    EXPECT_NEAR(first.bottom(), 22, 3);
    EXPECT_NEAR(second.left(), 40, 2);
    EXPECT_NEAR(second.bottom(), 52, 3);
}

TEST(CaptionPainter, AutoSizedBoxesAreTheRecordedOnes)
{
    // The record every front end's auto-sized boxes are held against; it was taken from this front
    // end, so a change of face here shows first.
    registerFaceSubstitutes();
    const auto recorded = recordedAutoSizedBoxes(TIDORA_AUTO_SIZED_BOXES);
    QtTextMetrics metrics;
    CaptionLayouts layouts(metrics);
    const Form form = designForm();
    std::vector<Label> labels{form.label1};
    labels.insert(labels.end(), form.ca.begin(), form.ca.end());
    ASSERT_EQ(recorded.size(), labels.size());
    for (const Label& label : labels) {
        ASSERT_TRUE(label.autoSize);
        const PixelSize box = layouts.oneLineBox(label.caption, label.font);
        const RecordedBox& record = recorded.at(label.caption);
        EXPECT_EQ(box, (PixelSize{record.width, record.height})) << label.caption;
    }
}

} // namespace
} // namespace tidora
