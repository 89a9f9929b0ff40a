// The arrangement rule turned into media queries: scales grow with the viewport alike, so apart
// from the design's own threshold only the viewport's shape decides.
#include "web/start_screen/arrangement_queries.h"

#include "core/screen_units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace tidora {

namespace {

constexpr std::array<Arrangement, arrangementCount> everyArrangement{
    Arrangement::design, Arrangement::portrait, Arrangement::landscape};

// A shape's arrangement under the design's threshold: a viewport this shape, small enough.
Arrangement arrangementOfShape(double width, double height)
{
    const DesignThreshold least = designThreshold();
    const double shrink = std::min(least.width / width, least.height / height) / 2;
    return arrangementFor(width * shrink, height * shrink);
}

struct Ratio {
    long width = 0;
    long height = 1;
    [[nodiscard]] double value() const { return static_cast<double>(width) / static_cast<double>(height); }
};

// The ratio of small whole numbers a shape's edge is: the places and scales are whole twips and
// short decimals, so every edge is one. A continued fraction finds it.
Ratio ratioOf(double value)
{
    long p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double rest = value;
    for (int step = 0; step < 40; ++step) {
        const double whole = std::floor(rest);
        const long a = static_cast<long>(whole);
        const long p2 = a * p1 + p0, q2 = a * q1 + q0;
        p0 = p1, q0 = q1, p1 = p2, q1 = q2;
        if (std::abs(static_cast<double>(p1) / static_cast<double>(q1) - value) <= 1e-12 * value)
            return {p1, q1};
        if (rest - whole < 1e-15)
            break;
        rest = 1 / (rest - whole);
    }
    throw std::runtime_error("an arrangement's edge is no ratio of whole numbers");
}

std::string ratioText(const Ratio& ratio)
{
    return std::to_string(ratio.width) + "/" + std::to_string(ratio.height);
}

std::string pixelsText(double value)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.4f", value);
    std::string shown = text.data();
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    return shown + "px";
}

} // namespace

DesignThreshold designThreshold()
{
    const Extent size = referenceSize(Arrangement::design);
    return {designPixels.pixels(size.width) * 0.75, designPixels.pixels(size.height) * 0.75};
}

std::vector<ShapeBand> shapeBands()
{
    // Each arrangement's panel grows with the width up to the shape of its reference size, then
    // with the height: the edges between bands lie at those shapes or where two of the lines meet.
    std::vector<double> edges;
    for (const Arrangement a : everyArrangement) {
        const Extent size = referenceSize(a);
        edges.push_back(size.width / size.height);
        for (const Arrangement b : everyArrangement) {
            if (a == b)
                continue;
            const Extent other = referenceSize(b);
            // Width-bound a meets height-bound b: w / Wa * sa = h / Hb * sb.
            edges.push_back(size.width * panelScale(b) / (other.height * panelScale(a)));
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end(),
                            [](double x, double y) { return std::abs(x - y) <= 1e-12 * x; }),
                edges.end());

    std::vector<ShapeBand> bands;
    Ratio low{0, 1};
    bool lowIncluded = true;
    const auto add = [&](Ratio high, bool highIncluded, Arrangement arrangement) {
        if (!bands.empty() && bands.back().arrangement == arrangement) {
            bands.back().highWidth = high.width, bands.back().highHeight = high.height;
            bands.back().highIncluded = highIncluded;
        } else {
            bands.push_back(
                {low.width, low.height, high.width, high.height, lowIncluded, highIncluded, arrangement});
        }
    };
    for (std::size_t i = 0; i <= edges.size(); ++i) {
        const double lowValue = i == 0 ? 0 : edges[i - 1];
        const double highValue = i == edges.size() ? 2 * edges.back() : edges[i];
        const Arrangement inside = arrangementOfShape((lowValue + highValue) / 2, 1);
        if (i == edges.size()) {
            add({1, 0}, false, inside);
            break;
        }
        const Ratio edge = ratioOf(edges[i]);
        // The edge itself belongs to the band the rule gives it, taken at its exact whole numbers.
        const Arrangement onEdge =
            arrangementOfShape(static_cast<double>(edge.width), static_cast<double>(edge.height));
        add(edge, onEdge == inside, inside);
        low = edge;
        lowIncluded = onEdge != inside;
        if (onEdge != inside && onEdge != arrangementOfShape(edges[i] * (1 + 1e-9), 1))
            throw std::runtime_error("a shape of its own arrangement between two bands");
    }
    return bands;
}

std::string mediaConditionFor(Arrangement arrangement)
{
    const DesignThreshold least = designThreshold();
    const std::string large =
        "(width >= " + pixelsText(least.width) + ") and (height >= " + pixelsText(least.height) + ")";
    const std::string small =
        "(width < " + pixelsText(least.width) + ") or (height < " + pixelsText(least.height) + ")";
    std::string shapes;
    for (const ShapeBand& band : shapeBands()) {
        if (band.arrangement != arrangement)
            continue;
        std::string range;
        if (band.lowWidth != 0)
            range = "(aspect-ratio " + std::string(band.lowIncluded ? ">=" : ">") + " " +
                    ratioText({band.lowWidth, band.lowHeight}) + ")";
        if (band.highHeight != 0) {
            if (!range.empty())
                range += " and ";
            range += "(aspect-ratio " + std::string(band.highIncluded ? "<=" : "<") + " " +
                     ratioText({band.highWidth, band.highHeight}) + ")";
        }
        if (range.empty())
            range = "(width >= 0)";
        if (!shapes.empty())
            shapes += " or ";
        shapes += "(" + range + ")";
    }
    if (arrangement == Arrangement::design)
        return shapes.empty() ? large : "(" + large + ") or " + shapes;
    if (shapes.empty())
        return "not all";
    return "(" + small + ") and (" + shapes + ")";
}

} // namespace tidora
