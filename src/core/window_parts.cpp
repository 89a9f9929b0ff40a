// The window's parts: a control's part, the part at a point, a part's box and its id.
#include "core/window_parts.h"

#include "core/screen_reading.h"

#include <algorithm>

namespace tidora {

Box partBox(const Form& form, ControlRef part)
{
    // Every part except the grade row uses its own control's box.
    if (part.graphic != Graphic::ca)
        return boxOf(form, part);
    // Starts at the first label and widens over every label to their union. Labels at left 100
    // width 200 and left 400 width 200 give left 100 and width 500. form.ca must not be empty.
    double left = form.ca.front().box.left;
    double top = form.ca.front().box.top;
    double right = left;
    double bottom = top;
    for (const Label& label : form.ca) {
        left = std::min(left, label.box.left);
        top = std::min(top, label.box.top);
        right = std::max(right, label.box.left + label.box.width);
        bottom = std::max(bottom, label.box.top + label.box.height);
    }
    return {left, top, right - left, bottom - top};
}

std::optional<ControlRef> partAt(const Form& form, double x, double y)
{
    // Both lists are built once per call, not once per control.
    const std::vector<ControlRef> read = readingOrder(form);
    const std::vector<int> holes = shownHoles(form);
    // A hole is looked up by index in the shown holes; every other part is looked up in the
    // reading order.
    const auto found = [&read, &holes](ControlRef part) {
        return parts::isHole(part) ? std::find(holes.begin(), holes.end(), part.index) != holes.end()
                                   : std::find(read.begin(), read.end(), part) != read.end();
    };
    // The first visible control whose part's box holds the point decides the answer. If that part
    // is not read, the answer is nothing rather than a part beneath it.
    for (const ControlRef control : stackingOrder) {
        if (!isVisible(form, control))
            continue;
        const ControlRef part = partOf(control);
        // The row's letters are checked over the row's whole box: a gap between them is the row.
        if (partBox(form, part).contains(x, y))
            return found(part) ? std::optional(part) : std::nullopt;
    }
    return std::nullopt;
}

std::string partId(ControlRef part)
{
    // The number is used only in the garbage and hole ids.
    const std::string number = std::to_string(part.index);
    switch (part.graphic) {
    case Graphic::label1:
        return "sign";
    case Graphic::label2:
        return "taunt";
    case Graphic::label3:
        return "message";
    case Graphic::shape1:
        return "panel";
    case Graphic::vv:
        return "victory";
    case Graphic::ca:
        return "grade";
    case Graphic::de:
        // Index 0 is the devil; any other index is the beaten devil.
        return part.index == 0 ? "devil" : "beaten-devil";
    case Graphic::gomi:
        return "garbage-" + number;
    case Graphic::bag:
        return "hole-" + number;
    }
    // A graphic not listed gets an empty id.
    return {};
}

} // namespace tidora
