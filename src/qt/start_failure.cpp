// A plain message and exit status 1, instead of an abort, when no window can be opened at all.
#include "qt/start_failure.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace tidora {

namespace {

QtMessageHandler previousHandler = nullptr;

const char* environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

void forward(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

void handleStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        forward(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::fprintf(stderr,
                 "tidora: cannot open a window: no X11 or Wayland display could be reached "
                 "(DISPLAY=\"%s\", WAYLAND_DISPLAY=\"%s\").\n"
                 "tidora: start the game from a desktop session. If one is running, install the "
                 "Debian package qt6-qpa-plugins (X11) or qt6-wayland (Wayland).\n",
                 environmentValue("DISPLAY"), environmentValue("WAYLAND_DISPLAY"));
    std::fflush(stderr);
    // The application object is half built: leave without running any destructor.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void reportWindowlessStart()
{
    previousHandler = qInstallMessageHandler(handleStartMessage);
}

void endWindowlessStartReport()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

} // namespace tidora
