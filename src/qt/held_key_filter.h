// Lets a held key press a button or repair a hole once, whatever auto-repeat the platform sends.
#pragma once

#include <QObject>

#include <functional>
#include <set>

namespace tidora {

// Auto-repeated presses and releases never reach the buttons and the station panel. Where the
// platform sends a held key's repeats as plain presses (X11 with detectable auto-repeat, which the
// program asks for), a press of a key that is down already is a repeat too.
class HeldKeyFilter : public QObject {
    Q_OBJECT

  public:
    // One filter serves every window of the program: a key held while a new game's window
    // replaces the old one is still down in the new window.
    static HeldKeyFilter* instance();

    // From now on, a press of a key that is down counts as a repeat. isDownNow asks the platform
    // whether a key (by its native code) is down at this moment: a key released while no window of
    // the game had the focus is forgotten when one takes it again.
    void trackKeysDown(std::function<bool(quint32 code)> isDownNow);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using QObject::QObject;

    std::function<bool(quint32)> isDownNow_;
    std::set<quint32> down_; // by the platform's code for the key
};

// On X11, asks the server to send a held key's repeats as presses without the releases in between
// (XKB's detectable auto-repeat), so that a repeat can never pass for a release and a fresh press,
// and has the filter track the keys that are down.
void askForDetectableAutoRepeat();

} // namespace tidora
