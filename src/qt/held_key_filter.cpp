// Auto-repeated key presses and releases never reach the buttons.
#include "qt/held_key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tidora {

HeldKeyFilter* HeldKeyFilter::instance()
{
    static HeldKeyFilter* const filter = new HeldKeyFilter(QCoreApplication::instance()); // owned by the app
    return filter;
}

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return static_cast<QKeyEvent*>(event)->isAutoRepeat();
    return QObject::eventFilter(watched, event);
}

} // namespace tidora
