// Twips to device pixels and back for one window, and the factor that makes the design fit the screen.
#pragma once

#include "core/controls.h"
#include "core/screen_units.h"

#include <cmath>

namespace tidora::win32 {

// A rectangle in device pixels, edges as a painter fills them: [left, right) and [top, bottom).
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    [[nodiscard]] int width() const { return right - left; }
    [[nodiscard]] int height() const { return bottom - top; }
    bool operator==(const PixelRect&) const = default;
};

// The design drawn at a factor: 1 is 96 dots per inch, 2 is 192. Edges are rounded one by one,
// so that controls that touch in the design touch on the screen at any factor.
class WindowScale {
  public:
    explicit constexpr WindowScale(double factor = 1) : scale_(factor) {}

    [[nodiscard]] constexpr double factor() const { return scale_.zoom(); }
    [[nodiscard]] int pixels(double twips) const
    {
        return static_cast<int>(std::lround(scale_.pixels(twips)));
    }
    [[nodiscard]] PixelRect rectOf(const Box& box) const
    {
        return {pixels(box.left), pixels(box.top), pixels(box.left + box.width),
                pixels(box.top + box.height)};
    }
    // A device pixel's position (its top-left corner) in twips.
    [[nodiscard]] double twipsOf(int pixels) const { return scale_.twips(pixels); }

  private:
    PixelScale scale_; // the core's one conversion, at this window's factor
};

// The factor to draw at: the monitor's (dots per inch over 96), made smaller when the window's
// frame around the design's client area would not fit the work area. frameWidth and frameHeight
// are what the frame adds to the client area at the monitor's factor.
[[nodiscard]] double fittingFactor(int dpi, int workWidth, int workHeight, int frameWidth, int frameHeight);

// A point in device pixels.
struct DevicePoint {
    int x = 0;
    int y = 0;
    bool operator==(const DevicePoint&) const = default;
};

// The top-left corner that centres a frame on a work area, kept on the area when it is larger.
[[nodiscard]] DevicePoint centredOn(const PixelRect& workArea, int frameWidth, int frameHeight);

} // namespace tidora::win32
