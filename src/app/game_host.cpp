// Window lifetime: a new game is a new window, and no window left ends the program.
#include "game_host.h"

#include "browser_launcher.h"
#include "form_view.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace tidora {

GameHost::GameHost(DrawInteger draw) : draw_(std::move(draw)), icon_(PictureBook::windowIcon()) {}

GameHost::~GameHost()
{
    delete window_.data();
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
    // Once the handler that unloaded it has returned, no window means the program ends.
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
        if (!window_)
            QCoreApplication::exit(0);
    });
}

void GameHost::showFreshWindow()
{
    auto* view = new FormView(*this, pictures_, draw_); // top-level; deleted by unloadWindow
    view->setWindowIcon(icon_);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        view->move(area.center() - QPoint(view->width() / 2, view->height() / 2));
    }
    window_ = view;
    view->show();
    view->activateWindow();
}

void GameHost::openInBrowser(std::string_view address)
{
    tidora::openInBrowser(window_, address);
}

} // namespace tidora
