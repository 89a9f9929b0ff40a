// Program start: one window, built from its description in the player's language, shown centred;
// its event loop runs.
#include "qt/command_line.h"
#include "qt/game_host.h"
#include "qt/held_key_filter.h"
#include "qt/players_language.h"
#include "qt/start_failure.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const tidora::CommandLineOutcome outcome =
        tidora::answerOwnOptions(argc, argv, tidora::playersLanguage());
    if (outcome.exitStatus)
        return *outcome.exitStatus;
    tidora::reportWindowlessStart();
    QApplication app(argc, argv);
    tidora::endWindowlessStartReport();
    QApplication::setApplicationName(QStringLiteral("tidora"));
    QApplication::setApplicationVersion(QStringLiteral(TIDORA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.tidora"));
    // The host ends the program when the window is unloaded; a new game closes one window
    // before the next is shown.
    QApplication::setQuitOnLastWindowClosed(false);
    tidora::askForDetectableAutoRepeat();

    tidora::GameHost host{tidora::RandomDraw(), {}, outcome.language};
    host.start();
    return QApplication::exec();
}
