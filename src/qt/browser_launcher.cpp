// The platform's browser launcher: the shell on Windows, the desktop services elsewhere.
#include "qt/browser_launcher.h"

#include <QWidget>
#include <string>

#ifdef Q_OS_WIN
#include <shellapi.h>
#include <windows.h>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace tidora {

void openInBrowser([[maybe_unused]] QWidget* owner, std::string_view address)
{
    const std::string text(address);
#ifdef Q_OS_WIN
    const HINSTANCE result = ShellExecuteA(owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr, "open",
                                           text.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    (void)result;
#else
    // On Linux this starts xdg-open detached; a missing or failing launcher changes nothing.
    const bool opened = QDesktopServices::openUrl(QUrl(QString::fromStdString(text), QUrl::StrictMode));
    (void)opened;
#endif
}

} // namespace tidora
