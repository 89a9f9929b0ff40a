// The game's own pictures: each loads, keeps its shape and transparency, and shows where it should.
#include "view_fixture.h"

#include "core/effects/effect_timers.h"
#include "core/game/bag_click.h"
#include "qt/prerendered_pictures.h"
#include "qt/stretched_picture.h"

#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <vector>

namespace tidora {
namespace {

// The window background that the on-screen tests expect around and behind the pictures.
const QColor paleCyan(192, 255, 255);

// What Qt's SVG renderer draws for a file stretched to a device size, antialiased, on transparency.
QImage drawnBySvgRenderer(const QString& path, QSize size)
{
    // IgnoreAspectRatio makes the drawing fill the whole rectangle even when the box's proportions
    // differ from the file's.
    QSvgRenderer renderer(path);
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A QImage starts with undefined contents, so it is cleared to transparent before anything is
    // drawn on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage pictureAt(Picture picture, QSize size)
{
    // A default book at ratio 1, so device pixels and logical pixels coincide in the returned
    // image.
    PictureBook book;
    return book.pixmap(picture, size, 1).toImage();
}

TEST(Pictures, EachLoadsFromTheResourcesWithItsProportions)
{
    struct Case {
        QString path;
        QSize size;
    };
    // Each size is the renderer's defaultSize, which is taken from the file's own width and
    // height, so these are the pictures' natural proportions.
    for (const Case& c :
         {Case{":/pictures/devil.svg", {160, 145}}, Case{":/pictures/devil-beaten.svg", {160, 145}},
          Case{":/pictures/victory.svg", {75, 107}}, Case{":/pictures/garbage.svg", {192, 256}},
          Case{":/pictures/icon.svg", {32, 32}}}) {
        QSvgRenderer renderer(c.path);
        EXPECT_TRUE(renderer.isValid()) << qPrintable(c.path);
        EXPECT_EQ(renderer.defaultSize(), c.size) << qPrintable(c.path);
    }
}

TEST(Pictures, DrawnAtBuildTimeOrOnDemandTheyAreWhatTheSvgRendererDraws)
{
    struct Case {
        QString path;
        QSize size;
        const std::uint32_t* prerendered;
    };
    std::vector<Case> cases;
    // Each build-time rendering adds its source path, its size and a pointer to its pixel data.
    for (const PrerenderedPicture& p : prerenderedPictures())
        cases.push_back({QString::fromUtf8(p.source.data(), static_cast<qsizetype>(p.source.size())),
                         QSize(p.width, p.height), p.pixels});
    // Four cases drawn on demand are appended with a null pixel pointer. Their sizes differ from
    // the natural ones so that stretching is exercised.
    ASSERT_GE(cases.size(), 7U); // the devil at two ratios, five icon sizes
    // Sizes that are drawn when first needed: the fly-out, the win, ratio 1.5, a bare stretch.
    for (const Case& c : {Case{":/pictures/garbage.svg", {105, 113}, nullptr},
                          Case{":/pictures/victory.svg", {754, 786}, nullptr},
                          Case{":/pictures/devil-beaten.svg", {134, 110}, nullptr},
                          Case{":/pictures/devil.svg", {40, 120}, nullptr}})
        cases.push_back(c);

    for (const Case& c : cases) {
        const QImage expected = drawnBySvgRenderer(c.path, c.size);
        const QImage shown = pictureImage(c.path, c.size);
        // The images are compared for exact equality, so any difference in antialiasing or
        // stretching from the reference fails the test.
        EXPECT_TRUE(shown == expected)
            << qPrintable(c.path) << " at " << c.size.width() << "x" << c.size.height();
        // Both routes, pictureImage and renderStretched, must give the same pixels as the SVG
        // renderer.
        EXPECT_TRUE(renderStretched(c.path, c.size) == expected) << qPrintable(c.path);
        // A prerendered size is served from the build's copy, not drawn again.
        if (c.prerendered) {
            // Equal data pointers mean the image wraps the build's pixel array instead of holding
            // a fresh drawing.
            EXPECT_EQ(shown.constBits(), reinterpret_cast<const uchar*>(c.prerendered)) << qPrintable(c.path);
        }
    }
}

TEST(Pictures, DevilsAreTransparentAroundAndOpaqueInside)
{
    for (const Picture devil : {Picture::devil, Picture::beatenDevil}) {
        // 160 x 145 is the devil's natural size, so every checked point lies within the file's own
        // layout.
        const QImage image = pictureAt(devil, {160, 145});
        for (const QPoint corner : {QPoint(0, 0), QPoint(159, 0), QPoint(0, 144), QPoint(159, 144)})
            EXPECT_EQ(image.pixelColor(corner).alpha(), 0);
        for (const QPoint inside : {QPoint(80, 55), QPoint(80, 130)})
            EXPECT_EQ(image.pixelColor(inside).alpha(), 255);
        // Fully transparent pixels must make up more than a quarter and less than half of the
        // image. An all-transparent image fails, and so does one whose surroundings are filled.
        int transparent = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                transparent += image.pixelColor(x, y).alpha() == 0;
        const double share = transparent / double(image.width() * image.height());
        EXPECT_GT(share, 0.25);
        EXPECT_LT(share, 0.5);
    }
}

TEST(Pictures, BeatenDevilDiffersOnlyInMouthAndSpikes)
{
    const QImage devil = pictureAt(Picture::devil, {160, 145});
    const QImage beaten = pictureAt(Picture::beatenDevil, {160, 145});
    // The three rectangles are in pixels of the 160 x 145 rendering. The first differing pixel
    // outside all of them stops the test.
    const QRect mouth(32, 80, 97, 46);
    const QRect leftSpike(0, 72, 26, 35);
    const QRect rightSpike(134, 72, 26, 35);
    int insideRegions = 0;
    for (int y = 0; y < 145; ++y) {
        for (int x = 0; x < 160; ++x) {
            if (devil.pixel(x, y) == beaten.pixel(x, y))
                continue;
            const QPoint p(x, y);
            const bool expected = mouth.contains(p) || leftSpike.contains(p) || rightSpike.contains(p);
            ASSERT_TRUE(expected) << "differs at " << x << "," << y;
            ++insideRegions;
        }
    }
    // More than 300 differing pixels inside the regions shows that the two faces really do differ.
    EXPECT_GT(insideRegions, 300); // the expression does change
}

TEST(Pictures, VictoryAndGarbageAreOpaque)
{
    for (const auto& [picture, size] :
         {std::pair{Picture::victory, QSize(75, 107)}, std::pair{Picture::garbage, QSize(192, 256)}}) {
        const QImage image = pictureAt(picture, size);
        // Every pixel must be fully opaque. ASSERT stops at the first one that is not, so a
        // failure names a single point.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixelColor(x, y).alpha(), 255) << x << "," << y;
    }
    // White ground with a black band across the top of the victory picture.
    const QImage victory = pictureAt(Picture::victory, {75, 107});
    // The samples sit near the horizontal middle of the top row area and of the second-to-last
    // row, and both must be exactly black.
    EXPECT_EQ(victory.pixelColor(37, 4), QColor(0, 0, 0));
    EXPECT_EQ(victory.pixelColor(37, 105), QColor(0, 0, 0));
}

TEST(Pictures, WindowIconHasAThirtyTwoPixelRendering)
{
    const QIcon icon = PictureBook::windowIcon();
    ASSERT_FALSE(icon.isNull());
    // The 32 x 32 entry in availableSizes shows the icon holds a rendering at that size.
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    EXPECT_EQ(image.size(), QSize(32, 32));
    // The bottom-left corner must be transparent.
    EXPECT_EQ(image.pixelColor(0, 31).alpha(), 0); // transparent background
    // Only exact colour matches are counted, and each of the three colours needs more than 20
    // pixels.
    int yellow = 0, green = 0, red = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QColor c = image.pixelColor(x, y);
            yellow += c == QColor(255, 255, 0);
            green += c == QColor(0, 255, 0);
            red += c == QColor(255, 0, 0);
        }
    }
    EXPECT_GT(yellow, 20);
    EXPECT_GT(green, 20);
    EXPECT_GT(red, 20);
}

// Runs each on-screen test at device pixel ratios 1 and 2, as given by the instantiation at the
// end.
class PicturesOnScreen : public testing::TestWithParam<qreal> {};

TEST_P(PicturesOnScreen, DevilSitsOnPaleCyanAndGrimacesAfterAWin)
{
    const qreal ratio = GetParam();
    ViewFixture fixture(/*trap=*/0);
    FormView& view = *fixture.view;
    // pixelsOf turns the form's box into logical window pixels, which pixelAt and devicePixels
    // then scale by the image's ratio.
    const QRectF devilBox = FormView::pixelsOf(view.form().de[0].box);
    const QImage start = renderAt(view, ratio);
    // The corners show the window's colour and nothing around the figure is white.
    EXPECT_EQ(pixelAt(start, devilBox.left(), devilBox.top()), paleCyan);
    // QRectF::right() is left plus width, which lies just past the last pixel, so 1 is subtracted
    // to sample the last one inside the box.
    EXPECT_EQ(pixelAt(start, devilBox.right() - 1, devilBox.bottom() - 1), paleCyan);
    const QRectF rim(devilBox.left(), devilBox.top(), devilBox.width(), 8);
    // No pixel in the box's top 8 logical rows may come within 30 of white on any channel.
    EXPECT_EQ(countNear(start, rim, QColor(255, 255, 255), 30), 0);

    // The assertions below expect this entry, with a draw that always returns 0, to end in a win:
    // the first devil is beaten and the second is hidden.
    view.run([](Form& form) {
        form.text3.text = "18";
        bagClick(form, 5, [](int) -> std::int16_t { return 0; });
    });
    EXPECT_EQ(view.form().de[0].picture, Picture::beatenDevil);
    EXPECT_FALSE(view.form().de[1].visible);
    const QImage won = renderAt(view, ratio);
    // The references are drawn at the box's size and the same ratio, so their pixels line up
    // one-to-one with the crop taken from the window.
    const QImage beaten =
        fixture.pictures.pixmap(Picture::beatenDevil, devilBox.size().toSize(), ratio).toImage();
    const QImage grinning =
        fixture.pictures.pixmap(Picture::devil, devilBox.size().toSize(), ratio).toImage();
    const QRect device = devicePixels(won, devilBox);
    const QImage shown = won.copy(device).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int matchBeaten = 0, matchGrinning = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Pixels that are not fully opaque in either reference are skipped. There the window
            // colour blends in, so neither reference could match exactly.
            if (beaten.pixelColor(x, y).alpha() < 255 || grinning.pixelColor(x, y).alpha() < 255)
                continue;
            matchBeaten += shown.pixel(x, y) == beaten.pixel(x, y);
            matchGrinning += shown.pixel(x, y) == grinning.pixel(x, y);
        }
    }
    // The shown devil must match the beaten rendering in more places than the grinning one.
    EXPECT_GT(matchBeaten, matchGrinning);
    EXPECT_EQ(pixelAt(won, devilBox.left(), devilBox.top()), paleCyan);
}

TEST_P(PicturesOnScreen, VictoryCoversExactlyThePanel)
{
    const qreal ratio = GetParam();
    ViewFixture fixture(/*trap=*/0);
    FormView& view = *fixture.view;
    view.run([](Form& form) {
        form.text3.text = "18";
        bagClick(form, 5, [](int) -> std::int16_t { return 0; });
    });
    const QImage won = renderAt(view, ratio);
    // The box spans logical x 272 to 649 and y 136 to 529, so its last pixel is at (648, 528).
    const QRectF panel(272, 136, 377, 393);
    EXPECT_EQ(countNear(won, panel, QColor(0, 0, 255), 0), 0); // no panel blue, no hole, no sign
    EXPECT_EQ(countNear(won, QRectF(272, 136, 377, 393), QColor(192, 255, 255), 0), 0);
    EXPECT_EQ(pixelAt(won, 272, 136), QColor(0, 0, 0)); // the black band starts at the box's corner
    // At ratio 2, (648.5, 528.5) becomes device (1297, 1057), the last device pixel of the box. At
    // ratio 1 it truncates to (648, 528).
    EXPECT_EQ(pixelAt(won, 648.5, 528.5), QColor(0, 0, 0));
    // Just outside the box, the window shows.
    for (const QPointF outside : {QPointF(271, 300), QPointF(649, 300), QPointF(400, 135), QPointF(400, 529)})
        EXPECT_EQ(pixelAt(won, outside.x(), outside.y()), paleCyan) << outside.x() << "," << outside.y();
}

TEST_P(PicturesOnScreen, GarbageHidesBehindThePanelUntilItFliesOut)
{
    const qreal ratio = GetParam();
    ViewFixture fixture(/*trap=*/0);
    FormView& view = *fixture.view;
    const QColor pinkish(240, 170, 200);
    // At the start the garbage adds not one pixel: the window looks the same without it.
    const QImage start = renderAt(view, ratio);
    // This second window differs only in having its garbage hidden. Exact equality of the two
    // renderings proves the garbage adds nothing at the start.
    ViewFixture without(/*trap=*/0);
    without.view->run([](Form& form) {
        for (PictureBox& garbage : form.gomi)
            garbage.visible = false;
    });
    EXPECT_EQ(start, renderAt(*without.view, ratio));

    // After the first bag is clicked, 20 ticks of timer2Timer must leave pinkish pixels above and
    // below the panel.
    view.run([](Form& form) { bagClick(form, 0, [](int) -> std::int16_t { return 0; }); });
    for (int tick = 0; tick < 20; ++tick)
        view.run(timer2Timer);
    const QImage after = renderAt(view, ratio);
    // The threshold grows with the square of the ratio, because a logical area holds ratio² device
    // pixels: 500 at ratio 1, 2000 at ratio 2.
    EXPECT_GT(countNear(after, QRectF(0, 0, 895, 136), pinkish, 40), 500 * ratio * ratio);
    EXPECT_GT(countNear(after, QRectF(0, 529, 895, 148), pinkish, 40), 500 * ratio * ratio);
    // The upper two show the same picture at the same size (below the message line's text).
    const QRect first =
        devicePixels(after, FormView::pixelsOf(view.form().gomi[0].box).adjusted(0, 92, 0, 0));
    const QRect second =
        devicePixels(after, FormView::pixelsOf(view.form().gomi[1].box).adjusted(0, 92, 0, 0));
    // The two crops are compared device pixel by device pixel.
    EXPECT_TRUE(after.copy(first) == after.copy(second));
}

// The on-screen tests run at ratios 1 and 2.
INSTANTIATE_TEST_SUITE_P(Ratios, PicturesOnScreen, testing::Values(1.0, 2.0));

} // namespace
} // namespace tidora
