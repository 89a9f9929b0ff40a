// The window's changes as accessibility events.
#include "qt/announcer.h"

#include "core/screen_reading.h"
#include "qt/accessible_window.h"
#include "qt/form_view.h"

#include <QAccessible>

namespace tidora {

// told_ starts as a copy of the form, so the first follow() announces only changes made after
// construction.
Announcer::Announcer(FormView& view) : view_(view), told_(view.form()) {}

void Announcer::send(QAccessibleEvent& event) const
{
    // A sink, once set, takes every event in place of Qt's accessibility.
    if (sink_)
        sink_(event);
    else
        QAccessible::updateAccessibility(&event);
}

void Announcer::follow()
{
    const Form& now = view_.form();
    const Session& session = view_.session();
    std::optional<int> focused;
    // A focus change is reported only while the panel has focus and the focus ring is shown.
    if (session.panelHasFocus() && session.focusRing())
        focused = session.focusedHole();
    // Nobody listens: the window's interfaces need not even be made.
    if (sink_ || QAccessible::isActive()) {
        if (auto* window = dynamic_cast<AccessibleWindow*>(QAccessible::queryAccessibleInterface(&view_)))
            tell(*window, now, focused);
    }
    // Updated after tell(), which compares against the previous form and focus.
    told_ = now;
    focusedHole_ = focused;
}

void Announcer::tell(AccessibleWindow& window, const Form& now, std::optional<int> focused) const
{
    for (const Announcement& said : announcementsBetween(told_, now)) {
        // An announcement without a part is about the window itself; a part with no interface is
        // skipped.
        QAccessibleInterface* iface = said.part ? window.part(*said.part) : &window;
        if (!iface)
            continue;
        switch (said.change) {
        case Change::parts: {
            QAccessibleEvent event(iface, QAccessible::ObjectReorder);
            send(event);
            break;
        }
        case Change::shown:
        case Change::hidden: {
            QAccessibleEvent event(iface, said.change == Change::shown ? QAccessible::ObjectShow
                                                                       : QAccessible::ObjectHide);
            send(event);
            break;
        }
        case Change::renamed: {
            QAccessibleEvent event(iface, QAccessible::NameChanged);
            send(event);
            // Only interfaces that expose text get the update, carrying the part's old name from
            // told_ and its new name from now.
            if (iface->textInterface()) {
                QAccessibleTextUpdateEvent update(iface, 0,
                                                  QString::fromStdString(partName(told_, *said.part)),
                                                  QString::fromStdString(partName(now, *said.part)));
                send(update);
            }
            break;
        }
        case Change::repaired:
        case Change::enabled: {
            // The event marks which state changed, not its new value; the reader queries the part
            // for that.
            QAccessible::State changed;
            if (said.change == Change::repaired)
                changed.checked = true;
            else
                changed.disabled = true;
            QAccessibleStateChangeEvent event(iface, changed);
            send(event);
            break;
        }
        }
    }
    // Sent only when the focus moves to another hole, so repeated calls with the same focus stay
    // quiet.
    if (focused && focused != focusedHole_) {
        if (QAccessibleInterface* hole = window.part(parts::hole(*focused))) {
            QAccessibleEvent event(hole, QAccessible::Focus);
            send(event);
        }
    }
}

} // namespace tidora
