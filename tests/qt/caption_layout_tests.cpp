// Captions laid out in their labels' boxes: every glyph of every caption the game can show, in every
// language, stays inside.
#include "core/form.h"
#include "core/screen_units.h"
#include "core/shown_captions.h"
#include "core/texts/language.h"
#include "qt/caption_layout.h"
#include "qt/fonts.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace tidora {
namespace {

// The box a label takes on screen, in logical pixels: an auto-sized label takes the size of the
// caption it holds in the design, whatever the language.
QSizeF boxOf(const Label& label, const Label& designed)
{
    if (label.autoSize)
        return oneLineSize(QString::fromStdString(designed.caption), label.font);
    return {designPixels.pixels(label.box.width), designPixels.pixels(label.box.height)};
}

// Draws the caption with no clip into an image with a margin around the box; counts the pixels
// with ink inside and outside the box.
struct Ink {
    int inside = 0;
    int outside = 0;
};
Ink inkOf(CaptionLayouts& layouts, const Label& label, const Label& designed, qreal ratio)
{
    const QSizeF box = boxOf(label, designed);
    const int margin = 40;
    const QSize logical(static_cast<int>(std::ceil(box.width())) + 2 * margin,
                        static_cast<int>(std::ceil(box.height())) + 2 * margin);
    QImage image(logical * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        layouts.layout(label, box.width()).draw(&painter, QPointF(margin, margin));
    }
    const QRectF inBox(margin * ratio, margin * ratio, box.width() * ratio, box.height() * ratio);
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

TEST(CaptionLayout, EveryCaptionTheGameShowsStaysInsideItsBox)
{
    registerFaceSubstitutes();
    const std::vector<Label> designed = everyShownCaption();
    for (const Language& language : everyLanguage()) {
        const std::vector<Label> shown = everyShownCaption(language);
        ASSERT_EQ(shown.size(), designed.size()) << language.code();
        for (const qreal ratio : {1.0, 2.0}) {
            CaptionLayouts layouts;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const Ink ink = inkOf(layouts, shown[i], designed[i], ratio);
                EXPECT_GT(ink.inside, 0) << shown[i].caption;
                EXPECT_EQ(ink.outside, 0) << shown[i].caption << " at ratio " << ratio;
            }
        }
    }
}

} // namespace
} // namespace tidora
