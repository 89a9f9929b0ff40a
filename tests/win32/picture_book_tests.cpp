// The carried pictures: decoded at their box sizes, resampled smoothly, transparent where the art is.
#include "win32/picture_book.h"

#include "core/design.h"
#include "core/screen_units.h"
#include "win32/picture_scaling.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tidora::win32 {
namespace {

std::uint32_t alphaOf(std::uint32_t pixel)
{
    return pixel >> 24;
}

int pixels(double twips, double factor)
{
    return static_cast<int>(std::lround(PixelScale(factor).pixels(twips)));
}

// The picture book starts COM itself when it first decodes a picture, as the program needs it.
TEST(PictureBook, EveryPictureComesAtEverySizeTheWindowAsks)
{
    const Form form = designForm();
    for (const PictureBox* box : {&form.vv, &form.de[0], &form.de[1], &form.gomi[0]}) {
        for (const double factor : {1.0, 1.25, 1.5, 2.0, 2.5}) {
            const int width = pixels(box->box.width, factor);
            const int height = pixels(box->box.height, factor);
            const Pixels drawn = PictureBook::pixels(box->picture, width, height);
            ASSERT_EQ(drawn.width, width);
            ASSERT_EQ(drawn.height, height);
            ASSERT_EQ(drawn.argb.size(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            std::size_t opaque = 0;
            for (const std::uint32_t pixel : drawn.argb)
                opaque += alphaOf(pixel) == 255;
            EXPECT_GT(opaque, drawn.argb.size() / 4) << static_cast<int>(box->picture) << " at " << factor;
        }
    }
}

TEST(PictureBook, TheDevilStandsOnNothing)
{
    // Its corners are transparent at every size, with no fringe brought in by resampling.
    for (const double factor : {1.0, 1.5, 2.0}) {
        const int width = pixels(1335, factor);
        const int height = pixels(1095, factor);
        const Pixels devil = PictureBook::pixels(Picture::devil, width, height);
        for (const std::size_t corner :
             {std::size_t{0}, static_cast<std::size_t>(width - 1),
              static_cast<std::size_t>(width) * static_cast<std::size_t>(height - 1)})
            EXPECT_EQ(devil.argb.at(corner), 0u) << factor;
    }
}

TEST(PictureScaling, AveragesTheAreaEachPixelCovers)
{
    // A 4x2 picture: left half opaque white, right half transparent.
    Pixels source{4, 2, {0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0}};
    const Pixels half = resampled(source, 2, 1);
    EXPECT_EQ(half.argb, (std::vector<std::uint32_t>{0xFFFFFFFF, 0}));
    // Three pixels across: the middle one covers a third of white and two thirds... of each half.
    const Pixels thirds = resampled(source, 3, 2);
    EXPECT_EQ(thirds.argb[0], 0xFFFFFFFFu);
    EXPECT_EQ(thirds.argb[1], 0x80808080u); // premultiplied half white
    EXPECT_EQ(thirds.argb[2], 0u);
    // Growing keeps a single colour as it is.
    Pixels red{1, 1, {0xFFFF0000}};
    EXPECT_EQ(resampled(red, 3, 2).argb, std::vector<std::uint32_t>(6, 0xFFFF0000));
    // The same size is the same picture.
    EXPECT_EQ(resampled(source, 4, 2).argb, source.argb);
}

} // namespace
} // namespace tidora::win32
