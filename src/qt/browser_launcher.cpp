// The platform's browser launcher: the shell on Windows, the desktop services elsewhere.
#include "qt/browser_launcher.h"

#include "qt/shipped_pages.h"

#include <QCoreApplication>
#include <QWidget>

#ifdef Q_OS_WIN
#include <shellapi.h>
#include <windows.h>
#else
#include <QDesktopServices>
#endif

namespace tidora {

void openInBrowser([[maybe_unused]] QWidget* owner, std::string_view address)
{
    // The game's own pages are files shipped with it; one that is missing opens nothing.
    const std::optional<QUrl> url = browserAddress(address, QCoreApplication::applicationDirPath());
    if (!url)
        return;
#ifdef Q_OS_WIN
    const QByteArray text = url->toEncoded();
    const HINSTANCE result = ShellExecuteA(owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr, "open",
                                           text.constData(), nullptr, nullptr, SW_SHOWNORMAL);
    (void)result;
#else
    // On Linux this starts xdg-open detached; a missing or failing launcher changes nothing.
    const bool opened = QDesktopServices::openUrl(*url);
    (void)opened;
#endif
}

} // namespace tidora
