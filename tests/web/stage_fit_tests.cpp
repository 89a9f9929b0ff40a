// How the page's stage takes the viewport: the arrangement, the scale, the design in the middle of
// a larger viewport, a client area that reaches the viewport's far edges without ever being smaller
// than the arrangement's own size, and the sizes no screen has.
#include "web/stage_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tidora {
namespace {

TEST(StageFit, TheViewportPicksTheArrangementAndTheClientAreaFillsIt)
{
    struct Case {
        double width, height; // viewport, CSS pixels
        Arrangement arrangement;
        double scale;
        double left, top;                 // CSS pixels
        double clientWidth, clientHeight; // design pixels
    };
    const double designScale = 600.0 / 677;
    const Case cases[] = {
        // The design pixel for pixel; in a larger viewport, in its middle at the same scale.
        {895, 677, Arrangement::design, 1, 0, 0, 895, 677},
        {1280, 1024, Arrangement::design, 1, 192, 173, 1088, 851},
        {1920, 1080, Arrangement::design, 1, 512, 201, 1408, 879},
        {895, 900, Arrangement::design, 1, 0, 111, 895, 789},
        // A desktop viewport a little small for the design: the design, scaled to its height, with
        // the few pixels to spare across split.
        {800, 600, Arrangement::design, designScale, 3, 0, 797 / designScale, 677},
        // Phones upright: the portrait arrangement (390 x 680) fills the width, from the top.
        {390, 844, Arrangement::portrait, 1, 0, 0, 390, 844},
        {360, 640, Arrangement::portrait, 360.0 / 390, 0, 0, 390, 640 * 390 / 360.0},
        {430, 932, Arrangement::portrait, 430.0 / 390, 0, 0, 390, 932 * 390 / 430.0},
        // On their side: the landscape arrangement (712 x 360), fitted to the height or the width.
        {844, 390, Arrangement::landscape, 390.0 / 360, 0, 0, 844 * 360 / 390.0, 360},
        {640, 360, Arrangement::landscape, 640.0 / 712, 0, 0, 712, 360 * 712 / 640.0},
        // No viewport yet, or no number: the design at its own size.
        {0, 0, Arrangement::design, 1, 0, 0, 895, 677},
        {std::numeric_limits<double>::quiet_NaN(), 500, Arrangement::design, 1, 0, 0, 895, 677},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const StageFit fit = fitStage(c.width, c.height);
        EXPECT_EQ(fit.arrangement, c.arrangement);
        EXPECT_NEAR(fit.scale, c.scale, 1e-12);
        EXPECT_EQ(fit.left, c.left);
        EXPECT_EQ(fit.top, c.top);
        EXPECT_NEAR(fit.clientWidth, c.clientWidth, 1e-9);
        EXPECT_NEAR(fit.clientHeight, c.clientHeight, 1e-9);
        // Never smaller than the arrangement's own size.
        const Extent reference = referenceSize(fit.arrangement);
        EXPECT_GE(fit.clientWidth, designPixels.pixels(reference.width));
        EXPECT_GE(fit.clientHeight, designPixels.pixels(reference.height));
    }
}

TEST(StageFit, EveryViewportIsFilledExactlyWithNothingToScroll)
{
    for (double width = 320; width <= 2000; width += 37) {
        for (double height = 320; height <= 1400; height += 41) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            const StageFit fit = fitStage(width, height);
            EXPECT_NEAR(fit.left + fit.clientWidth * fit.scale, width, 1e-9);
            EXPECT_NEAR(fit.top + fit.clientHeight * fit.scale, height, 1e-9);
            // The design stands in the middle, whole CSS pixels from the corner: within a pixel of
            // half the room to spare on each axis. A compact arrangement fills the screen from its
            // corner.
            const Extent reference = referenceSize(fit.arrangement);
            const double spareAcross = width - designPixels.pixels(reference.width) * fit.scale;
            const double spareDown = height - designPixels.pixels(reference.height) * fit.scale;
            if (fit.arrangement == Arrangement::design) {
                EXPECT_EQ(fit.left, std::floor(fit.left));
                EXPECT_EQ(fit.top, std::floor(fit.top));
                EXPECT_LE(fit.left, spareAcross / 2 + 1e-9);
                EXPECT_GT(fit.left, spareAcross / 2 - 1);
                EXPECT_LE(fit.top, spareDown / 2 + 1e-9);
                EXPECT_GT(fit.top, spareDown / 2 - 1);
            } else {
                EXPECT_EQ(fit.left, 0);
                EXPECT_EQ(fit.top, 0);
            }
        }
    }
}

TEST(StageFit, ASideNoScreenHasIsNoViewport)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const double side : {0.0, 1.0, 895.0, 7680.0, largestViewSide})
        EXPECT_TRUE(isViewSide(side)) << side;
    for (const double side : {-1.0, -infinity, largestViewSide + 1, 1e9, infinity, nan})
        EXPECT_FALSE(isViewSide(side)) << side;
}

} // namespace
} // namespace tidora
