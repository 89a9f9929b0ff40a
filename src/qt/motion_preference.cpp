// Reading the desktop's reduced-motion setting: the portal over D-Bus, GNOME's switch through GIO.
#include "qt/motion_preference.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tidora {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString reducedMotionKey = QStringLiteral("reduced-motion");
// How long the first question waits for a portal that runs already.
constexpr int portalAnswerMs = 500;

// Some portals wrap the value of Read in one variant more than they say.
QVariant unwrapped(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

MotionPreference::MotionPreference(QObject* parent) : QObject(parent) {}

bool MotionPreference::reduced()
{
    if (!asked_) {
        asked_ = true;
        askThePortal();
    }
    if (portal_)
        return *portal_;
    const std::optional<bool> animations = gnome_.enabled();
    return animations && !*animations;
}

void MotionPreference::askThePortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return;
    // Looking first keeps the session's bus quiet on a desktop without a portal.
    const QDBusConnectionInterface* names = bus.interface();
    const bool running = names->isServiceRegistered(portalService);
    if (!running && !names->activatableServiceNames().value().contains(portalService))
        return;
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(portalSettingChanged(QDBusMessage)));
    QDBusMessage read =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    read << appearance << reducedMotionKey;
    if (running) {
        // A running portal answers in a moment: this effect already follows it.
        const QDBusMessage answer = bus.call(read, QDBus::Block, portalAnswerMs);
        if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty())
            takePortalAnswer(answer.arguments().constFirst());
        return;
    }
    // One still to be started may take seconds: GNOME's switch answers until it does.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this); // deleted once answered
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusVariant> reply = *call;
        // A portal without the setting answers with an error: GNOME's switch is asked instead.
        if (!reply.isError())
            takePortalAnswer(reply.value().variant());
        call->deleteLater();
    });
}

void MotionPreference::portalSettingChanged(const QDBusMessage& signal)
{
    // (namespace, key, value): taken whole, as Qt's D-Bus cannot hand a slot a variant argument.
    const QList<QVariant> arguments = signal.arguments();
    if (arguments.size() == 3 && arguments[0].toString() == appearance &&
        arguments[1].toString() == reducedMotionKey)
        takePortalAnswer(arguments[2]);
}

void MotionPreference::takePortalAnswer(const QVariant& value)
{
    bool isNumber = false;
    const uint preference = unwrapped(value).toUInt(&isNumber);
    // 1 asks for reduced motion; 0 and any value a later portal may add mean no preference.
    if (isNumber)
        portal_ = preference == 1;
}

} // namespace tidora
