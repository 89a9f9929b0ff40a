// Centring the game window's frame on the screen, once before it is shown and once decorated.
#include "qt/window_placement.h"

#include "qt/frame_extents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tidora {

namespace {

// The frame the window manager gave the last window: the best guess for the next one.
QMargins& lastFrameMargins()
{
    static QMargins margins;
    return margins;
}

QRect availableAreaFor(const QWidget& window)
{
    const QScreen* screen = window.windowHandle() ? window.windowHandle()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint wantedPosition(const QWidget& window, const QMargins& frame)
{
    const QSize size = window.size().grownBy(frame);
    return centredFramePosition(size, availableAreaFor(window));
}

} // namespace

double zoomToFit(QSizeF client, const QMargins& frame, const QRect& available)
{
    if (available.isEmpty() || client.isEmpty())
        return 1;
    const double across = (available.width() - frame.left() - frame.right()) / client.width();
    const double down = (available.height() - frame.top() - frame.bottom()) / client.height();
    const double zoom = std::min({1.0, across, down});
    return zoom > 0 ? zoom : 1;
}

QMargins expectedFrameMargins()
{
    // The first window asks the window manager for its frame, where the manager can tell.
    if (lastFrameMargins().isNull()) {
        if (const auto frame = askedFrameExtents())
            lastFrameMargins() = *frame;
    }
    return lastFrameMargins();
}

QRect availableAreaForNewWindow()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint centredFramePosition(QSize frame, const QRect& available)
{
    return {available.left() + std::max(0, (available.width() - frame.width()) / 2),
            available.top() + std::max(0, (available.height() - frame.height()) / 2)};
}

FramePlacer::FramePlacer(QWidget* window) : QObject(window), window_(window) {}

void FramePlacer::place(QWidget* window)
{
    // Before the window exists on screen, its position is that of its frame.
    window->move(wantedPosition(*window, expectedFrameMargins()));
    window->installEventFilter(new FramePlacer(window));
}

bool FramePlacer::settle()
{
    const QWindow* handle = window_->windowHandle();
    if (!handle || !window_->isVisible())
        return false;
    const QMargins frame = handle->frameMargins();
    // No frame yet: the window manager has not decorated the window, or there is none.
    if (frame.isNull())
        return false;
    lastFrameMargins() = frame;
    const QPoint wanted = wantedPosition(*window_, frame);
    if (window_->frameGeometry().topLeft() != wanted)
        window_->move(wanted);
    return true;
}

bool FramePlacer::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        if (watched == window_ && settle()) {
            window_->removeEventFilter(this);
            deleteLater();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tidora
