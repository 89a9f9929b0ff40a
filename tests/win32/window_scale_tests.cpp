// The window's factor and pixels: the monitor's density, shrunk to fit a small work area, edges that meet.
#include "win32/window_scale.h"

#include "core/design.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tidora::win32 {
namespace {

constexpr int frameWidth = 16;
constexpr int frameHeight = 39;

TEST(WindowScale, FactorFollowsTheMonitorAndFitsTheWorkArea)
{
    const struct {
        int dpi, workWidth, workHeight;
        double factor;
    } cases[] = {
        {96, 1920, 1040, 1.0},   // room to spare: the design's own size
        {120, 1920, 1040, 1.25}, // 125 %
        {144, 2560, 1400, 1.5},  // 150 %
        {192, 3840, 2120, 2.0},  // 200 %
        // Too short: the client area shrinks until the frame fits the height.
        {96, 1024, 600, (600.0 - frameHeight) / 677.0},
        // Too narrow at 200 %: shrinks until it fits the width.
        {192, 1600, 2000, (1600.0 - frameWidth) / 895.0},
    };
    for (const auto& c : cases) {
        const double factor = fittingFactor(c.dpi, c.workWidth, c.workHeight, frameWidth, frameHeight);
        EXPECT_NEAR(factor, c.factor, 1e-9) << c.dpi << " dpi on " << c.workWidth << "x" << c.workHeight;
        const WindowScale scale(factor);
        EXPECT_LE(scale.pixels(designClientWidth) + frameWidth, c.workWidth);
        EXPECT_LE(scale.pixels(designClientHeight) + frameHeight, c.workHeight);
    }
}

TEST(WindowScale, BoxesThatTouchInTheDesignTouchOnTheScreen)
{
    // The holes and the panel's edge at factors whose pixels do not fall on whole twips.
    for (const double factor : {1.0, 1.25, 1.5, 1.75, 2.0, 0.83}) {
        const WindowScale scale(factor);
        const Box left{4080, 2040, 1335, 1095};
        const Box right{5415, 2040, 1000, 1095};
        EXPECT_EQ(scale.rectOf(left).right, scale.rectOf(right).left) << factor;
        const PixelRect whole = scale.rectOf({0, 0, designClientWidth, designClientHeight});
        EXPECT_EQ(whole.width(), static_cast<int>(std::lround(895 * factor))) << factor;
    }
}

TEST(WindowScale, PointsMapBackToTwips)
{
    const WindowScale scale(1.5);
    EXPECT_DOUBLE_EQ(scale.twipsOf(30), 300);
    EXPECT_EQ(scale.pixels(scale.twipsOf(123)), 123);
}

TEST(WindowScale, CentredOnTheWorkAreaAndKeptOnIt)
{
    EXPECT_EQ(centredOn({0, 40, 1280, 1024}, 911, 716), (DevicePoint{184, 174}));
    // Larger than the area: its top-left corner stays on it.
    EXPECT_EQ(centredOn({100, 0, 900, 600}, 911, 716), (DevicePoint{100, 0}));
}

} // namespace
} // namespace tidora::win32
