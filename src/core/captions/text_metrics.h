// What a front end (or a build-time tool) measures of its faces for the caption rule, in design pixels.
#pragma once

#include "core/controls.h"

#include <string_view>

namespace tidora {

// How far a face reaches above and below the baseline, as its own metrics say: the ascent and the
// descent.
struct FaceExtent {
    double ascent = 0;
    double descent = 0;
    bool operator==(const FaceExtent&) const = default;
};

// Where a run's ink lies when it is set on one line, from the pen's start on the baseline; y grows
// downwards, so ink above the baseline has a negative top. A run that inks nothing is all zero.
struct InkBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool operator==(const InkBox&) const = default;
};

// Every answer is in design pixels for the font at its whole pixel size (pixelSizeOf(points)), as
// the one answering draws it. Texts are UTF-8.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;

    // How far the pen moves setting the run on one line.
    [[nodiscard]] virtual double advanceOf(std::string_view run, const Font& font) = 0;
    [[nodiscard]] virtual FaceExtent faceExtentOf(const Font& font) = 0;
    [[nodiscard]] virtual InkBox inkOf(std::string_view run, const Font& font) = 0;
    // How far above the baseline the highest ink of any of these characters reaches (positive
    // upwards). It is minus the top of the run's ink; a front end may answer it from the glyphs
    // alone, with no need to set the run.
    [[nodiscard]] virtual double inkAscentOf(std::string_view characters, const Font& font) = 0;
};

} // namespace tidora
