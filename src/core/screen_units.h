// Twips, the window's unit, and the pixels a front end draws in: the one place they are converted.
#pragma once

#include "core/controls.h"

namespace tidora {

// 1440 twips to the inch: 15 to the pixel at 96 dots per inch.
inline constexpr double twipsPerPixel = 15.0;

// A place or size in a front end's pixels.
struct PixelBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const PixelBox&) const = default;
};

struct PixelPoint {
    double x = 0;
    double y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// How the window's twips become a front end's pixels: 15 twips to the pixel, times the zoom the
// window is shown at (1 for the design's size; less on a screen too small for it). Pixels are
// logical ones: a front end's device pixel ratio comes on top.
class PixelScale {
  public:
    constexpr PixelScale() = default;
    constexpr explicit PixelScale(double zoom) : zoom_(zoom > 0 ? zoom : 1) {}

    [[nodiscard]] constexpr double zoom() const { return zoom_; }

    [[nodiscard]] constexpr double pixels(double twips) const { return twips * zoom_ / twipsPerPixel; }
    [[nodiscard]] constexpr double twips(double pixels) const { return pixels * twipsPerPixel / zoom_; }

    [[nodiscard]] constexpr PixelBox pixels(const Box& box) const
    {
        return {pixels(box.left), pixels(box.top), pixels(box.width), pixels(box.height)};
    }
    [[nodiscard]] constexpr PixelPoint twips(PixelPoint point) const
    {
        return {twips(point.x), twips(point.y)};
    }

  private:
    double zoom_ = 1;
};

// The design's own scale: one pixel for every 15 twips.
inline constexpr PixelScale designPixels{};

} // namespace tidora
