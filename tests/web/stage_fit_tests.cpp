// How the page's stage takes the viewport: the arrangement, the scale, and a client area that fills
// the viewport without ever being smaller than the arrangement's own size.
#include "web/stage_fit.h"

#include <gtest/gtest.h>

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
        double clientWidth, clientHeight; // design pixels
    };
    const Case cases[] = {
        // The design pixel for pixel, and a larger window: more room around it, the same scale.
        {895, 677, Arrangement::design, 1, 895, 677},
        {1280, 1024, Arrangement::design, 1, 1280, 1024},
        // A desktop viewport a little small for the design: the design, scaled to its height.
        {800, 600, Arrangement::design, 600.0 / 677, 800 * 677 / 600.0, 677},
        // Phones upright: the portrait arrangement (390 x 680) fills the width.
        {390, 844, Arrangement::portrait, 1, 390, 844},
        {360, 640, Arrangement::portrait, 360.0 / 390, 390, 640 * 390 / 360.0},
        {430, 932, Arrangement::portrait, 430.0 / 390, 390, 932 * 390 / 430.0},
        // On their side: the landscape arrangement (712 x 360), fitted to the height or the width.
        {844, 390, Arrangement::landscape, 390.0 / 360, 844 * 360 / 390.0, 360},
        {640, 360, Arrangement::landscape, 640.0 / 712, 712, 360 * 712 / 640.0},
        // No viewport yet, or no number: the design at its own size.
        {0, 0, Arrangement::design, 1, 895, 677},
        {std::numeric_limits<double>::quiet_NaN(), 500, Arrangement::design, 1, 895, 677},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const StageFit fit = fitStage(c.width, c.height);
        EXPECT_EQ(fit.arrangement, c.arrangement);
        EXPECT_NEAR(fit.scale, c.scale, 1e-12);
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
            EXPECT_NEAR(fit.clientWidth * fit.scale, width, 1e-9);
            EXPECT_NEAR(fit.clientHeight * fit.scale, height, 1e-9);
        }
    }
}

} // namespace
} // namespace tidora
