// Whether a front end was asked to repaint everything that changed on screen: shared by the random
// play test and the session fuzzer.
#pragma once

#include "core/form.h"

#include <algorithm>
#include <array>
#include <string>
#include <variant>
#include <vector>

namespace tidora {

// A control's name as the design gives it, for messages.
inline const char* graphicName(Graphic graphic)
{
    constexpr const char* names[] = {"label1", "label2", "label3", "bag", "ca", "vv", "de", "gomi", "shape1"};
    return names[static_cast<int>(graphic)];
}

// Whether the union of boxes holds every point of a box: each cell of the grid that the boxes'
// edges cut it into is checked at its middle.
inline bool coveredBy(const Box& box, const std::vector<Box>& boxes)
{
    std::vector<double> xs{box.left, box.left + box.width};
    std::vector<double> ys{box.top, box.top + box.height};
    for (const Box& b : boxes) {
        for (const double x : {b.left, b.left + b.width})
            if (x > box.left && x < box.left + box.width)
                xs.push_back(x);
        for (const double y : {b.top, b.top + b.height})
            if (y > box.top && y < box.top + box.height)
                ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const double x = (xs[i] + xs[i + 1]) / 2;
            const double y = (ys[j] + ys[j + 1]) / 2;
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1])
                continue;
            const bool inside = std::any_of(boxes.begin(), boxes.end(), [x, y](const Box& b) {
                return x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height;
            });
            if (!inside)
                return false;
        }
    }
    return true;
}

// Where each control stands in the stacking order: the index of stackingOrder that holds it.
inline std::size_t stackingIndex(ControlRef ref)
{
    static const auto table = [] {
        std::array<std::array<std::size_t, bagCount>, 9> at{};
        for (std::size_t i = 0; i < stackingOrder.size(); ++i)
            at[static_cast<std::size_t>(stackingOrder[i].graphic)]
              [static_cast<std::size_t>(stackingOrder[i].index)] = i;
        return at;
    }();
    return table[static_cast<std::size_t>(ref.graphic)][static_cast<std::size_t>(ref.index)];
}

// Which controls a paint list draws, by stacking index.
inline std::array<bool, graphicalCount> drawnIn(const std::vector<ControlRef>& painted)
{
    std::array<bool, graphicalCount> drawn{};
    for (const ControlRef ref : painted)
        drawn[stackingIndex(ref)] = true;
    return drawn;
}

struct RepaintCoverage {
    // The controls drawn differently: a property changed, or they entered or left the paint list.
    std::vector<ControlRef> changed;
    std::string fault; // empty when every changed place was repainted
};

// Checks that the old and the new place of every control drawn differently lie within the
// repainted boxes.
inline RepaintCoverage repaintCoverage(const Form& before, const std::vector<ControlRef>& paintedBefore,
                                       const Form& now, const std::vector<ControlRef>& paintedNow,
                                       const std::vector<Box>& repainted)
{
    RepaintCoverage result;
    const std::array<bool, graphicalCount> wasDrawn = drawnIn(paintedBefore);
    const std::array<bool, graphicalCount> isDrawn = drawnIn(paintedNow);
    for (std::size_t i = 0; i < stackingOrder.size(); ++i) {
        const ControlRef ref = stackingOrder[i];
        const bool same = std::visit(
            [&now, ref](const auto* old) {
                using Kind = std::remove_cv_t<std::remove_pointer_t<decltype(old)>>;
                return *old == *std::get<const Kind*>(graphicOf(now, ref));
            },
            graphicOf(before, ref));
        if (same && wasDrawn[i] == isDrawn[i])
            continue;
        result.changed.push_back(ref);
        const char* missing = nullptr;
        if (wasDrawn[i] && !coveredBy(boxOf(before, ref), repainted))
            missing = "old box not repainted";
        else if (isDrawn[i] && !coveredBy(boxOf(now, ref), repainted))
            missing = "new box not repainted";
        if (missing && result.fault.empty()) {
            result.fault = std::string(missing) + ": " + std::string(graphicName(ref.graphic)) + "(" +
                           std::to_string(ref.index) + ")";
        }
    }
    return result;
}

} // namespace tidora
