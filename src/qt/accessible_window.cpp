// The game window's frame for screen readers: its parts in reading order, then its buttons.
#include "qt/accessible_window.h"

#include "core/screen_reading.h"
#include "qt/accessible_station.h"
#include "qt/form_view.h"
#include "qt/station_panel.h"

#include <QPushButton>

#include <algorithm>

namespace tidora {

AccessibleWindow::AccessibleWindow(FormView* view) : QAccessibleWidget(view, QAccessible::Window) {}

FormView& AccessibleWindow::view() const
{
    // Dereferences the widget as the game view; callers check isValid() first.
    return *static_cast<FormView*>(widget());
}

bool AccessibleWindow::isValid() const
{
    return QAccessibleWidget::isValid() && !view().isUnloaded();
}

QAccessibleInterface* AccessibleWindow::part(ControlRef ref) const
{
    QAccessibleInterface* const station = QAccessible::queryAccessibleInterface(view().panel());
    // The reference is first mapped to its part, so whatever partOf returns for it decides which
    // interface answers.
    ref = partOf(ref);
    if (ref == parts::panel)
        return station;
    if (parts::isHole(ref)) {
        // If the panel's interface is not an AccessibleStation, no hole interface can be found and
        // null is returned.
        const auto* holes = dynamic_cast<AccessibleStation*>(station);
        return holes ? holes->hole(ref.index) : nullptr;
    }
    // The parts are this interface's children: they hold it as their parent.
    auto* const owner = const_cast<AccessibleWindow*>(this);
    // Texts and pictures are kept in parts_, made once per reference; the panel and holes belong
    // to the station instead, so each hole keeps the panel as its parent.
    return parts_.get(ref, [owner, ref] { return new AccessiblePart(owner, ref); });
}

std::vector<QAccessibleInterface*> AccessibleWindow::children() const
{
    std::vector<QAccessibleInterface*> list;
    if (!isValid())
        return list;
    // Parts come first in reading order, then the buttons: with three parts and buttonCount 2,
    // children 3 and 4 are the buttons.
    for (const ControlRef ref : readingOrder(view().form()))
        list.push_back(part(ref));
    for (int i = 0; i < buttonCount; ++i)
        list.push_back(QAccessible::queryAccessibleInterface(view().button(i)));
    return list;
}

int AccessibleWindow::childCount() const
{
    return static_cast<int>(children().size());
}

QAccessibleInterface* AccessibleWindow::child(int index) const
{
    const std::vector<QAccessibleInterface*> list = children();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                               : nullptr;
}

int AccessibleWindow::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<QAccessibleInterface*> list = children();
    const auto found = std::find(list.begin(), list.end(), child);
    // A child not in the list, or any child of an invalid window, gives -1.
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

QAccessibleInterface* AccessibleWindow::childAt(int x, int y) const
{
    if (!isValid())
        return nullptr;
    // The buttons are windows of their own, over every part.
    for (int i = 0; i < buttonCount; ++i) {
        // The buttons are checked first, since they lie above the parts and would otherwise be
        // hidden behind them.
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(view().button(i));
        if (button && button->rect().contains(x, y))
            return button;
    }
    // A hole is found through the panel, its parent here.
    const std::optional<ControlRef> found = partAtScreen(view(), x, y);
    if (!found)
        return nullptr;
    // A hit on a hole gives the panel, since holes are the panel's children rather than the
    // window's; the screen reader then descends through the panel.
    return part(parts::isHole(*found) ? parts::panel : *found);
}

} // namespace tidora
