// Keyboard play on the station panel: focus in and out, and keys handed to the session.
#include "qt/station_panel.h"

#include "qt/form_view.h"
#include "qt/held_key_filter.h"

#include <QKeyEvent>

#include <optional>

namespace tidora {

namespace {

std::optional<Key> gameKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return Key::left;
    case Qt::Key_Right:
        return Key::right;
    case Qt::Key_Up:
        return Key::up;
    case Qt::Key_Down:
        return Key::down;
    case Qt::Key_Space:
        return Key::space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::enter;
    default:
        return std::nullopt;
    }
}

} // namespace

StationPanel::StationPanel(FormView& view) : QWidget(&view), view_(&view)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A held Space or Enter repairs once.
    installEventFilter(HeldKeyFilter::instance());
    setGeometry(view_->onScreen(view_->form().shape1.box).toAlignedRect());
    setFocusPolicy(view_->session().panelInFocusChain() ? Qt::TabFocus : Qt::NoFocus);
}

bool StationPanel::playing() const
{
    return view_ && !view_->isUnloaded();
}

void StationPanel::followSession()
{
    if (!playing())
        return;
    if (view_->session().panelInFocusChain()) {
        setFocusPolicy(Qt::TabFocus);
        return;
    }
    if (focusPolicy() == Qt::NoFocus)
        return;
    // The window's focus widget, even while another window is active.
    if (window()->focusWidget() == this)
        focusNextChild();
    setFocusPolicy(Qt::NoFocus);
    if (window()->focusWidget() == this)
        clearFocus();
}

void StationPanel::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (playing())
        view_->session().setPanelFocus(true);
}

void StationPanel::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (playing())
        view_->session().setPanelFocus(false);
}

void StationPanel::keyPressEvent(QKeyEvent* event)
{
    const std::optional<Key> key = gameKeyOf(event->key());
    // Keys of the keypad count as well.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (key && plain && playing() && view_->session().keyPress(*key, event->isAutoRepeat()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

} // namespace tidora
