// Fitting the game window to its monitor.
#include "win32/window_scale.h"

#include "core/design.h"
#include "core/screen_units.h"

#include <algorithm>

namespace tidora::win32 {

// A dpi below 1 counts as 1. The shrink is never above 1, so the result never exceeds the
// monitor's factor: at 144 dpi the factor is 1.5, and if only 0.8 of the client width fits, it
// becomes 1.2.
double fittingFactor(int dpi, int workWidth, int workHeight, int frameWidth, int frameHeight)
{
    const double monitor = std::max(dpi, 1) / 96.0;
    const PixelScale atMonitor(monitor);
    const double clientWidth = atMonitor.pixels(designClientWidth);
    const double clientHeight = atMonitor.pixels(designClientHeight);
    // The frame keeps its size; only the client area shrinks.
    const double roomWidth = std::max(workWidth - frameWidth, 1);
    const double roomHeight = std::max(workHeight - frameHeight, 1);
    const double shrink = std::min({1.0, roomWidth / clientWidth, roomHeight / clientHeight});
    return monitor * shrink;
}

// Integer halving; a frame larger than the area gives a negative half, which is clamped to 0,
// pinning it to the area's top-left corner.
DevicePoint centredOn(const PixelRect& workArea, int frameWidth, int frameHeight)
{
    return {workArea.left + std::max(0, (workArea.width() - frameWidth) / 2),
            workArea.top + std::max(0, (workArea.height() - frameHeight) / 2)};
}

} // namespace tidora::win32
