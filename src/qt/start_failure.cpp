// A plain message and exit status 1, instead of an abort, when no window can be opened at all.
#include "qt/start_failure.h"

#include "qt/start_failure_cause.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace tidora {

namespace {

QtMessageHandler previousHandler = nullptr;
StartFailureCause cause;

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
        cause.note(message.toStdString());
        forward(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
    const StartEnvironment environment{environmentValue("DISPLAY"), environmentValue("WAYLAND_DISPLAY")};
    std::fputs(cause.explanation(message.toStdString(), environment).c_str(), stderr);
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
    cause = StartFailureCause{};
}

} // namespace tidora
