// How the game's client area takes a browser viewport: the arrangement, the scale and the size.
#pragma once

#include "core/arrangements.h"
#include "core/screen_units.h"

#include <algorithm>

namespace tidora {

struct StageFit {
    Arrangement arrangement = Arrangement::design;
    double scale = 1;        // CSS pixels per design pixel
    double clientWidth = 0;  // design pixels
    double clientHeight = 0; // design pixels
    bool operator==(const StageFit&) const = default;
};

// The viewport in CSS pixels picks the arrangement; the stage is scaled as the arrangement fits
// and the client area fills the viewport at that scale, never smaller than the arrangement's own
// size (the page scrolls then, which a viewport big enough for the arrangement never needs).
[[nodiscard]] inline StageFit fitStage(double viewWidth, double viewHeight)
{
    // A viewport that is no size (none yet, or not a number) gets the arrangement's own size.
    viewWidth = viewWidth >= 0 ? viewWidth : 0;
    viewHeight = viewHeight >= 0 ? viewHeight : 0;
    StageFit fit;
    fit.arrangement = arrangementFor(viewWidth, viewHeight);
    fit.scale = fitScale(fit.arrangement, viewWidth, viewHeight);
    const Extent reference = referenceSize(fit.arrangement);
    fit.clientWidth = std::max(viewWidth / fit.scale, designPixels.pixels(reference.width));
    fit.clientHeight = std::max(viewHeight / fit.scale, designPixels.pixels(reference.height));
    return fit;
}

} // namespace tidora
