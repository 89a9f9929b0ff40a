// Window lifetime, timers and text measurement of the desktop front end.
#include "qt/game_host.h"

#include "core/screen_units.h"
#include "qt/accessible_factory.h"
#include "qt/browser_launcher.h"
#include "qt/fonts.h"
#include "qt/notice_line.h"
#include "qt/window_placement.h"

#include <QCoreApplication>
#include <QTimerEvent>

#include <utility>

namespace tidora {

GameHost::GameHost(DrawInteger draw, AddressOpener openAddress, Language language)
    : icon_(PictureBook::windowIcon()),
      openAddress_(openAddress ? std::move(openAddress) : AddressOpener(tidora::openInBrowser)),
      session_(*this, std::move(draw), language)
{
    registerFaceSubstitutes();
    installAccessibleFactory();
    clock_.start();
}

GameHost::~GameHost()
{
    delete window_.data();
}

void GameHost::showWindow()
{
    // A screen too small for the window, frame and all, gets it scaled down as a whole.
    const Extent client = referenceSize(session_.arrangement());
    const double zoom =
        zoomToFit(QSizeF(designPixels.pixels(client.width), designPixels.pixels(client.height)),
                  expectedFrameMargins(), availableAreaForNewWindow());
    auto* view = new FormView(session_, pictures_, zoom); // top-level; deleted by unloadWindow
    view->setWindowIcon(icon_);
    FramePlacer::place(view);
    window_ = view;
    view->show();
    view->activateWindow();
}

void GameHost::unloadWindow()
{
    if (!window_)
        return;
    FormView* const old = window_;
    window_ = nullptr;
    old->unload();
    old->hide();
    old->deleteLater();
}

void GameHost::quit()
{
    // Ends the event loop once the handler that unloaded the last window has returned.
    QCoreApplication::exit(0);
}

void GameHost::openAddress(std::string_view address)
{
    if (!homePage_.opens(static_cast<double>(clock_.elapsed())))
        return;
    // The window that the failure is told in: the one HP was pressed in, while it stays.
    openAddress_(window_, address, [window = window_] {
        if (window && !window->isUnloaded())
            window->notice().say(noticeIn(homePageNotOpened, window->form().language));
    });
}

void GameHost::startTimer(TimerName timer, int intervalMs)
{
    timers_[static_cast<std::size_t>(timer)].start(intervalMs, Qt::CoarseTimer, this);
}

void GameHost::stopTimer(TimerName timer)
{
    timers_[static_cast<std::size_t>(timer)].stop();
}

void GameHost::repaint(const Box& box)
{
    if (!window_)
        return;
    window_->update(window_->onScreen(box).toAlignedRect());
    window_->followSessionSoon();
}

void GameHost::timerEvent(QTimerEvent* event)
{
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (event->timerId() == timers_[i].timerId()) {
            session_.tick(static_cast<TimerName>(i));
            return;
        }
    }
    QObject::timerEvent(event);
}

} // namespace tidora
