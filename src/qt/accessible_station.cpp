// The station panel and its holes for screen readers.
#include "qt/accessible_station.h"

#include "core/screen_reading.h"
#include "qt/form_view.h"
#include "qt/station_panel.h"

#include <algorithm>

namespace tidora {

AccessibleStation::AccessibleStation(StationPanel* panel) : QAccessibleWidget(panel, QAccessible::Grouping) {}

FormView& AccessibleStation::view() const
{
    // Dereferences the panel's view without a check, so callers reach it only after isValid() has
    // returned true.
    return *static_cast<StationPanel*>(widget())->view();
}

bool AccessibleStation::isValid() const
{
    if (!QAccessibleWidget::isValid())
        return false;
    // The panel can outlive its view; once the view is gone or unloaded the interface turns
    // invalid, and every child query then answers with nothing.
    const FormView* window = static_cast<StationPanel*>(widget())->view();
    return window && !window->isUnloaded();
}

std::vector<int> AccessibleStation::shown() const
{
    // Child indexes are positions in this list, not hole numbers: with holes {2, 5, 7} shown,
    // child 1 is hole 5. An invalid interface has no children at all.
    return isValid() ? shownHoles(view().form()) : std::vector<int>{};
}

QString AccessibleStation::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && isValid())
        return QString::fromStdString(partName(view().form(), parts::panel));
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleStation::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (isValid()) {
        const std::vector<ControlRef> read = readingOrder(view().form());
        // The panel reads as invisible whenever the form's reading order leaves it out, even if
        // the widget itself is on screen.
        state.invisible = std::find(read.begin(), read.end(), parts::panel) == read.end();
    }
    return state;
}

int AccessibleStation::childCount() const
{
    return static_cast<int>(shown().size());
}

QAccessibleInterface* AccessibleStation::child(int index) const
{
    const std::vector<int> holes = shown();
    // An index outside the shown list, negative included, gives no child.
    if (index < 0 || index >= static_cast<int>(holes.size()))
        return nullptr;
    return hole(holes[static_cast<std::size_t>(index)]);
}

int AccessibleStation::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<int> holes = shown();
    for (std::size_t i = 0; i < holes.size(); ++i) {
        // hole() hands back the same interface for a hole each time, so comparing pointers finds
        // the child's position.
        if (hole(holes[i]) == child)
            return static_cast<int>(i);
    }
    return -1;
}

QAccessibleInterface* AccessibleStation::childAt(int x, int y) const
{
    if (!isValid())
        return nullptr;
    // Only a hole answers here; a point on the panel between holes, or on another part, gives no
    // child.
    const std::optional<ControlRef> part = partAtScreen(view(), x, y);
    return part && parts::isHole(*part) ? hole(part->index) : nullptr;
}

QAccessibleInterface* AccessibleStation::focusChild() const
{
    if (!isValid() || !view().session().panelHasFocus())
        return nullptr;
    // The focused hole is reported only while it is among the shown holes, so a hidden hole never
    // becomes the focus child.
    const int focused = view().session().focusedHole();
    const std::vector<int> holes = shown();
    return std::find(holes.begin(), holes.end(), focused) != holes.end() ? hole(focused) : nullptr;
}

QAccessibleInterface* AccessibleStation::hole(int index) const
{
    // The holes are this interface's children: they hold it as their parent.
    auto* const owner = const_cast<AccessibleStation*>(this);
    // The factory runs only when the cache has no interface for this hole, so each hole gets one
    // interface, which the cache keeps.
    return holes_.get(parts::hole(index), [owner, index] { return new AccessibleHole(owner, index); });
}

AccessibleHole::AccessibleHole(AccessibleStation* station, int index) : station_(station), index_(index) {}

bool AccessibleHole::isValid() const
{
    // A hole is valid exactly as long as its panel is, since everything it reports comes through
    // the panel's view.
    return station_->isValid();
}

QWindow* AccessibleHole::window() const
{
    return station_->window();
}

QAccessibleInterface* AccessibleHole::parent() const
{
    return station_;
}

QString AccessibleHole::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && isValid())
        return QString::fromStdString(partName(station_->view().form(), parts::hole(index_)));
    return {};
}

QRect AccessibleHole::rect() const
{
    if (!isValid())
        return {};
    const FormView& view = station_->view();
    // at() throws for an index outside the form's bag, rather than reading past it.
    return screenRectOf(view, view.form().bag.at(static_cast<std::size_t>(index_)).box);
}

QAccessible::State AccessibleHole::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const Form& form = station_->view().form();
    const Session& session = station_->view().session();
    const std::vector<int> shown = shownHoles(form);
    // Interfaces exist for hidden holes as well, so each one reports whether it is currently among
    // the shown holes.
    state.invisible = std::find(shown.begin(), shown.end(), index_) == shown.end();
    state.disabled = !form.bag.at(static_cast<std::size_t>(index_)).enabled;
    // Repaired holes read as pressed-in buttons.
    state.checkable = true;
    state.checked = isRepaired(form, index_);
    state.focusable = true;
    // Focused only while the panel has the keyboard and this hole is the session's focused one.
    state.focused = session.panelHasFocus() && session.focusedHole() == index_;
    return state;
}

void* AccessibleHole::interface_cast(QAccessible::InterfaceType type)
{
    // Only the action interface is offered; any other requested type gives null.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList AccessibleHole::actionNames() const
{
    return {pressAction()};
}

void AccessibleHole::doAction(const QString& actionName)
{
    // The same click as the mouse's; the session ignores a hole that cannot take one.
    if (actionName == pressAction() && isValid())
        station_->view().session().pressHole(index_);
}

QStringList AccessibleHole::keyBindingsForAction(const QString&) const
{
    return {};
}

} // namespace tidora
