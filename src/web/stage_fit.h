// How the game's client area takes a browser viewport: the arrangement, the scale, the place and
// the size.
#pragma once

#include "core/arrangements.h"
#include "core/screen_units.h"

#include <algorithm>
#include <cmath>

namespace tidora {

struct StageFit {
    Arrangement arrangement = Arrangement::design;
    double scale = 1;        // CSS pixels per design pixel
    double left = 0;         // CSS pixels from the viewport's left edge to the game's
    double top = 0;          // CSS pixels from the viewport's top edge to the game's
    double clientWidth = 0;  // design pixels
    double clientHeight = 0; // design pixels
    bool operator==(const StageFit&) const = default;
};

// The longest viewport side the game takes, in CSS pixels. A canvas that size at one device pixel
// per CSS pixel is as large as browsers keep one (16384 x 16384), and the widest screens are 7680
// device pixels across, twice that at half zoom: a larger number is no screen.
inline constexpr double largestViewSide = 16384;

// Whether a viewport side could be a screen's: not negative, not above the largest, a number.
[[nodiscard]] constexpr bool isViewSide(double side)
{
    return side >= 0 && side <= largestViewSide;
}

// The viewport in CSS pixels picks the arrangement, which is scaled as it fits. A compact
// arrangement fills the screen from its top-left corner. The design never grows beyond its own
// size, so a larger viewport has room to spare: the design stands in its middle, whole CSS pixels
// from its top-left corner. The client area reaches from the game's top-left corner to the
// viewport's right and bottom edges (the lower garbage flies to the viewport's bottom), never
// smaller than the arrangement's own size (the page scrolls then, which a viewport big enough for
// the arrangement never needs).
[[nodiscard]] inline StageFit fitStage(double viewWidth, double viewHeight)
{
    // A viewport that is no size (none yet, or not a number) gets the arrangement's own size.
    viewWidth = viewWidth >= 0 ? viewWidth : 0;
    viewHeight = viewHeight >= 0 ? viewHeight : 0;
    StageFit fit;
    fit.arrangement = arrangementFor(viewWidth, viewHeight);
    fit.scale = fitScale(fit.arrangement, viewWidth, viewHeight);
    const Extent reference = referenceSize(fit.arrangement);
    const double width = designPixels.pixels(reference.width);
    const double height = designPixels.pixels(reference.height);
    if (fit.arrangement == Arrangement::design) {
        fit.left = std::floor(std::max(0.0, viewWidth - width * fit.scale) / 2);
        fit.top = std::floor(std::max(0.0, viewHeight - height * fit.scale) / 2);
    }
    fit.clientWidth = std::max((viewWidth - fit.left) / fit.scale, width);
    fit.clientHeight = std::max((viewHeight - fit.top) / fit.scale, height);
    return fit;
}

} // namespace tidora
