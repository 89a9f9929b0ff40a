// Resampling a picture to the size of its box on the screen, averaging the pixels each one covers.
#pragma once

#include <cstdint>
#include <vector>

namespace tidora::win32 {

// Premultiplied 0xAARRGGBB pixels, row by row from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// The picture stretched or shrunk to the size, ignoring its proportions. Each new pixel is the
// average of the area of the old picture it covers, so that a picture drawn at twice its size
// comes out smooth at any factor between; transparent pixels stay transparent.
[[nodiscard]] Pixels resampled(const Pixels& source, int width, int height);

} // namespace tidora::win32
