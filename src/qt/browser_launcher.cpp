// The platform's browser launcher: the shell on Windows; elsewhere xdg-open, watched until it ends,
// or the desktop services where it is missing.
#include "qt/browser_launcher.h"

#include "qt/shipped_pages.h"

#include <QCoreApplication>
#include <QWidget>

#ifdef Q_OS_WIN
#include <shellapi.h>
#include <windows.h>
#else
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#endif

#include <vector>

namespace tidora {

#ifndef Q_OS_WIN
namespace {

// xdg-open, run as the desktop services would run it, but watched: its exit status says whether a
// browser took the page. It may run as long as the browser does, past the game's end; it is never
// killed, so the processes stay known here for good.
void launch(const QString& launcher, const QUrl& url, const std::function<void()>& failed)
{
    static auto* const running = new std::vector<QProcess*>;
    auto* process = new QProcess;
    running->push_back(process);
    process->setProgram(launcher);
    process->setArguments({QString::fromLatin1(url.toEncoded())});
    // No pipe to the game: a launcher that outlives it writes nowhere.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const auto done = [process] {
        std::erase(*running, process);
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::finished, [failed, done](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            failed();
        done();
    });
    QObject::connect(process, &QProcess::errorOccurred, [failed, done](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failed();
            done();
        }
    });
    process->start();
}

} // namespace
#endif

void openInBrowser([[maybe_unused]] QWidget* owner, std::string_view address, std::function<void()> failed)
{
    // The game's own pages are files shipped with it; one that is missing cannot be opened.
    const std::optional<QUrl> url = browserAddress(address, QCoreApplication::applicationDirPath());
    if (!url) {
        failed();
        return;
    }
#ifdef Q_OS_WIN
    const QByteArray text = url->toEncoded();
    const HINSTANCE result = ShellExecuteA(owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr, "open",
                                           text.constData(), nullptr, nullptr, SW_SHOWNORMAL);
    // Above 32 is success, as ShellExecuteA reports it.
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        failed();
#else
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!launcher.isEmpty())
        launch(launcher, *url, failed);
    else if (!QDesktopServices::openUrl(*url))
        failed();
#endif
}

} // namespace tidora
