// Media queries that pick the same arrangement as arrangementFor, for a page that has no script yet.
#pragma once

#include "core/arrangements.h"

#include <string>
#include <vector>

namespace tidora {

// A band of viewport shapes, width over height from low to high, and the arrangement that shows
// the station panel largest there when the design is shown below three quarters of its size.
struct ShapeBand {
    long lowWidth = 0, lowHeight = 1;   // the low end as a ratio; 0/1 for none
    long highWidth = 1, highHeight = 0; // the high end as a ratio; 1/0 for none
    bool lowIncluded = true;
    bool highIncluded = false;
    Arrangement arrangement = Arrangement::design;
};

// The bands, low to high, covering every shape; neighbours never name the same arrangement.
[[nodiscard]] std::vector<ShapeBand> shapeBands();

// The smallest viewport, in CSS pixels, that shows the design at three quarters of its size or
// more: a viewport at least this wide and this high takes the design, whatever its shape.
struct DesignThreshold {
    double width = 0;
    double height = 0;
};
[[nodiscard]] DesignThreshold designThreshold();

// The media condition under which the arrangement is the one arrangementFor gives (CSS Media
// Queries level 4: ranges and boolean combinations).
[[nodiscard]] std::string mediaConditionFor(Arrangement arrangement);

} // namespace tidora
