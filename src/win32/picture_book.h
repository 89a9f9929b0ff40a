// The window's pictures: decoded from the PNGs inside tidora.exe, fitted to each box size once and kept.
#pragma once

#include "core/controls.h"
#include "win32/picture_scaling.h"

#include <windows.h>

#include <map>
#include <tuple>

namespace tidora::win32 {

class PictureBook {
  public:
    PictureBook() = default;
    ~PictureBook();
    PictureBook(const PictureBook&) = delete;
    PictureBook& operator=(const PictureBook&) = delete;

    // The picture at a device size as a premultiplied 32-bit bitmap for AlphaBlend; null when it
    // cannot be had.
    [[nodiscard]] HBITMAP bitmap(Picture picture, int width, int height);

    // The picture's pixels at a device size: drawn from the carried copy nearest above that size.
    [[nodiscard]] static Pixels pixels(Picture picture, int width, int height);

  private:
    std::map<std::tuple<Picture, int, int>, HBITMAP> bitmaps_;
};

// Decodes a PNG (or any picture format Windows reads) into premultiplied pixels; empty on failure.
[[nodiscard]] Pixels decodedPicture(const void* data, std::size_t size);

} // namespace tidora::win32
