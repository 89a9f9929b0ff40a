// Where the frame of the game window goes on screens of every size.
#include "qt/window_placement.h"

#include <gtest/gtest.h>

namespace tidora {
namespace {

TEST(WindowPlacement, TheFrameIsCentredWhereItFitsAndStartsAtTheEdgeWhereNot)
{
    // The frame is the 895 x 677 client area plus 2 pixels of width and 25 of height.
    const QSize frame(897, 702); // the client area with a title bar and thin borders
    struct Case {
        const char* screen;
        QRect available;
        QPoint topLeft;
    };
    // The position is the available area's origin plus half of the spare room, truncated: (1280 -
    // 897) / 2 = 191. With the panel, 30 + (994 - 702) / 2 = 176. Where a side has no room, that
    // coordinate is the screen's edge.
    const Case cases[] = {
        {"1280x1024", {0, 0, 1280, 1024}, {191, 161}},
        {"1280x1024 with a panel above", {0, 30, 1280, 994}, {191, 176}},
        {"1024x600: too low", {0, 0, 1024, 600}, {63, 0}},
        {"800x600: too small", {0, 0, 800, 600}, {0, 0}},
        {"a second screen to the right", {1280, 0, 800, 600}, {1280, 0}},
        {"exactly the frame's size", {10, 20, 897, 702}, {10, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredFramePosition(frame, c.available), c.topLeft) << c.screen;
}

TEST(WindowPlacement, AWindowTooLargeForTheScreenIsScaledDownToFitFrameAndAll)
{
    const QSizeF client(895, 677);
    // The margins add 1 + 1 = 2 to the width and 24 + 1 = 25 to the height.
    const QMargins frame(1, 24, 1, 1);
    struct Case {
        const char* screen;
        QRect available;
        double zoom;
    };
    // The smaller of the width and height factors wins. At 800 x 600, the width gives 798 / 895 ≈
    // 0.89 and the height gives 575 / 677 ≈ 0.85, so height decides. At 640, 638 / 895 ≈ 0.71
    // decides. An empty screen gives 1.
    const Case cases[] = {
        {"1280x1024", {0, 0, 1280, 1024}, 1},
        {"exactly the frame's size", {0, 0, 897, 702}, 1},
        {"1024x600: too low", {0, 0, 1024, 600}, (600 - 25) / 677.0},
        {"800x600: too narrow first", {0, 0, 800, 600}, (600 - 25) / 677.0},
        {"640x600: too narrow", {0, 0, 640, 600}, (640 - 2) / 895.0},
        {"no screen known", {}, 1},
    };
    for (const Case& c : cases) {
        const double zoom = zoomToFit(client, frame, c.available);
        EXPECT_DOUBLE_EQ(zoom, c.zoom) << c.screen;
        if (!c.available.isEmpty()) {
            EXPECT_LE(client.width() * zoom + 2, c.available.width()) << c.screen;
            // The 1e-9 allows for rounding in zoom times height.
            EXPECT_LE(client.height() * zoom + 25, c.available.height() + 1e-9) << c.screen;
        }
    }
}

} // namespace
} // namespace tidora
