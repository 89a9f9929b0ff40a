// Held keys: repeats are swallowed, by their flag or because the key is down already.
#include "qt/held_key_filter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include <cstdlib>
#include <memory>
#include <utility>

// xkb.h names a member "explicit".
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

namespace tidora {

HeldKeyFilter* HeldKeyFilter::instance()
{
    static HeldKeyFilter* const filter = new HeldKeyFilter(QCoreApplication::instance()); // owned by the app
    return filter;
}

void HeldKeyFilter::trackKeysDown(std::function<bool(quint32 code)> isDownNow)
{
    isDownNow_ = std::move(isDownNow);
    down_.clear();
}

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && isDownNow_) {
        std::erase_if(down_, [this](quint32 code) { return !isDownNow_(code); });
        return QObject::eventFilter(watched, event);
    }
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat())
        return true;
    if (!isDownNow_)
        return false;
    const quint32 code =
        key->nativeScanCode() != 0 ? key->nativeScanCode() : static_cast<quint32>(key->key());
    if (!press) {
        down_.erase(code);
        return false;
    }
    return !down_.insert(code).second;
}

namespace {

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> XcbReply<Reply> owned(Reply* reply)
{
    return {reply, &std::free};
}

} // namespace

void askForDetectableAutoRepeat()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* const connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto extension = owned(xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
        nullptr));
    if (!extension || !extension->supported)
        return;
    constexpr std::uint32_t detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const auto flags = owned(xcb_xkb_per_client_flags_reply(
        connection,
        xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, detectable, detectable, 0, 0, 0),
        nullptr));
    if (!flags || !(flags->value & detectable))
        return;
    HeldKeyFilter::instance()->trackKeysDown([connection](quint32 code) {
        const auto keymap = owned(xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
        return keymap && code < 256 && (keymap->keys[code / 8] & (1u << (code % 8))) != 0;
    });
}

} // namespace tidora
