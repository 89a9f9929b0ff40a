// The factory Qt asks for the interface of each object a screen reader reaches.
#include "qt/accessible_factory.h"

#include "qt/accessible_station.h"
#include "qt/accessible_window.h"
#include "qt/form_view.h"
#include "qt/station_panel.h"

#include <QAccessible>

namespace tidora {

namespace {

QAccessibleInterface* gameInterface(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<FormView*>(object))
        return new AccessibleWindow(view);
    if (auto* panel = qobject_cast<StationPanel*>(object))
        return new AccessibleStation(panel);
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(gameInterface);
        return true;
    }();
    (void)installed;
}

} // namespace tidora
