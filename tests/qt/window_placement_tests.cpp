// Where the frame of the game window goes on screens of every size.
#include "qt/window_placement.h"

#include <gtest/gtest.h>

namespace tidora {
namespace {

TEST(WindowPlacement, TheFrameIsCentredWhereItFitsAndStartsAtTheEdgeWhereNot)
{
    const QSize frame(897, 702); // the client area with a title bar and thin borders
    struct Case {
        const char* screen;
        QRect available;
        QPoint topLeft;
    };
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

} // namespace
} // namespace tidora
