// Stacking order, control lookup and hit testing on the window model.
#include "core/form.h"

#include <algorithm>

namespace tidora {

namespace {

// Fills the order from the top down. The grade row comes first, with index 0 topmost, then vv,
// label3, the beaten devil above the devil, label2 and label1. The holes follow from 19 down to 0,
// so a higher index lies above a lower one. Then comes the panel, with the four garbage pictures
// under it. That makes 7 + 6 + 20 + 1 + 4 = 38 entries, exactly graphicalCount.
constexpr std::array<ControlRef, graphicalCount> makeStackingOrder()
{
    std::array<ControlRef, graphicalCount> order{};
    std::size_t n = 0;
    for (int i = 0; i < gradeRowCount; ++i)
        order[n++] = {Graphic::ca, i};
    order[n++] = {Graphic::vv, 0};
    order[n++] = {Graphic::label3, 0};
    order[n++] = {Graphic::de, 1};
    order[n++] = {Graphic::de, 0};
    order[n++] = {Graphic::label2, 0};
    order[n++] = {Graphic::label1, 0};
    for (int i = bagCount - 1; i >= 0; --i)
        order[n++] = {Graphic::bag, i};
    order[n++] = {Graphic::shape1, 0};
    for (int i = 0; i < garbageCount; ++i)
        order[n++] = {Graphic::gomi, i};
    return order;
}

} // namespace

// Built once at static initialisation; paintList and hitTest both walk it from index 0, the top.
const std::array<ControlRef, graphicalCount> stackingOrder = makeStackingOrder();

// Array members go through at(), so an index outside the array throws std::out_of_range instead of
// reading past it. The shape1 case breaks out to the last return, which also catches any value
// outside the enum.
GraphicView graphicOf(const Form& form, ControlRef ref)
{
    const auto i = static_cast<std::size_t>(ref.index);
    switch (ref.graphic) {
    case Graphic::label1:
        return &form.label1;
    case Graphic::label2:
        return &form.label2;
    case Graphic::label3:
        return &form.label3;
    case Graphic::bag:
        return &form.bag.at(i);
    case Graphic::ca:
        return &form.ca.at(i);
    case Graphic::vv:
        return &form.vv;
    case Graphic::de:
        return &form.de.at(i);
    case Graphic::gomi:
        return &form.gomi.at(i);
    case Graphic::shape1:
        break;
    }
    return &form.shape1;
}

Box boxOf(const Form& form, ControlRef ref)
{
    // Every alternative of the variant has a box, so one generic lambda reads it whatever the
    // control's type.
    return std::visit([](const auto* control) { return control->box; }, graphicOf(form, ref));
}

bool isVisible(const Form& form, ControlRef ref)
{
    return std::visit([](const auto* control) { return control->visible; }, graphicOf(form, ref));
}

// Picture boxes always count as see-through here, so they never hide what lies beneath them.
bool isOpaque(const Form& form, ControlRef ref)
{
    const GraphicView control = graphicOf(form, ref);
    if (std::holds_alternative<const Shape*>(control))
        return true;
    if (const auto* const* label = std::get_if<const Label*>(&control))
        return (*label)->backStyle == BackStyle::opaque;
    return false;
}

// Walks top to bottom, keeping the boxes of visible opaque controls seen so far. A control is
// dropped only when one of those higher boxes wholly covers its own box. An invisible control is
// neither drawn nor covers anything. For example, shape1 is opaque and sits above the gomi
// pictures, so a garbage picture whose box lies inside the panel's is left out. Reversing at the
// end turns the list into bottom-to-top drawing order.
std::vector<ControlRef> paintList(const Form& form)
{
    std::vector<Box> covers;
    std::vector<ControlRef> list;
    for (const ControlRef ref : stackingOrder) {
        if (!isVisible(form, ref))
            continue;
        const Box box = boxOf(form, ref);
        const bool hidden =
            std::any_of(covers.begin(), covers.end(), [&box](const Box& cover) { return cover.covers(box); });
        if (!hidden)
            list.push_back(ref);
        if (isOpaque(form, ref))
            covers.push_back(box);
    }
    std::reverse(list.begin(), list.end());
    return list;
}

// The first match in stacking order is the topmost. A disabled control still takes the hit, so it
// blocks anything beneath it.
std::optional<ControlRef> hitTest(const Form& form, double x, double y)
{
    for (const ControlRef ref : stackingOrder) {
        if (isVisible(form, ref) && boxOf(form, ref).contains(x, y))
            return ref;
    }
    return std::nullopt;
}

// Any other control on top, a disabled hole, or empty space gives nullopt, so the click goes to no
// bag.
std::optional<int> bagClickedAt(const Form& form, double x, double y)
{
    const auto hit = hitTest(form, x, y);
    if (!hit || hit->graphic != Graphic::bag)
        return std::nullopt;
    if (!form.bag.at(static_cast<std::size_t>(hit->index)).enabled)
        return std::nullopt;
    return hit->index;
}

} // namespace tidora
