// The player's wish for less motion on the Linux desktop: the desktop portal's setting, else GNOME's.
#pragma once

#include "qt/gnome_animations.h"

#include <QDBusMessage>
#include <QObject>

#include <optional>

class QVariant;

namespace tidora {

// Asked by the session while an effect moves or flashes. The first question starts the lookups, so
// a game that shows no effect asks the desktop nothing: the desktop portal's
// org.freedesktop.appearance reduced-motion where a portal answers (one that runs is asked at once;
// one still to be started answers a moment later), followed as it changes; else GNOME's
// enable-animations. Where neither answers, motion stays on.
class MotionPreference : public QObject {
    Q_OBJECT

  public:
    explicit MotionPreference(QObject* parent = nullptr);

    [[nodiscard]] bool reduced();

  private slots:
    void portalSettingChanged(const QDBusMessage& signal);

  private:
    void askThePortal();
    void takePortalAnswer(const QVariant& value);

    bool asked_ = false;
    std::optional<bool> portal_; // the portal's answer, once one came
    GnomeAnimations gnome_;
};

} // namespace tidora
