// Held keys: repeats are swallowed, by their flag or because the key is down already.
#include "qt/held_key_filter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

// xkb.h names a member "explicit".
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

namespace tidora {

// Made once, on the first call, with the application object as parent; a first call before the
// application exists would give it no parent.
HeldKeyFilter* HeldKeyFilter::instance()
{
    static HeldKeyFilter* const filter = new HeldKeyFilter(QCoreApplication::instance()); // owned by the app
    return filter;
}

// Codes noted under an earlier test are dropped, so tracking starts over with the new one.
void HeldKeyFilter::trackKeysDown(std::function<bool(quint32 code)> isDownNow)
{
    isDownNow_ = std::move(isDownNow);
    down_.clear();
}

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // On focus, keys the platform no longer reports down are forgotten; the focus event itself
    // still passes on.
    if (event->type() == QEvent::FocusIn && isDownNow_) {
        std::erase_if(down_, [this](quint32 code) { return !isDownNow_(code); });
        return QObject::eventFilter(watched, event);
    }
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning true stops the event, so a flagged repeat is swallowed whether it is a press or a
    // release.
    if (key->isAutoRepeat())
        return true;
    // Without a way to ask the platform, every unflagged press and release passes, and nothing is
    // recorded.
    if (!isDownNow_)
        return false;
    // A scan code of 0 means the platform gave none, so Qt's key code stands in for it.
    const quint32 code =
        key->nativeScanCode() != 0 ? key->nativeScanCode() : static_cast<quint32>(key->key());
    if (!press) {
        // Releasing a key that was never recorded leaves the set as it is.
        down_.erase(code);
        return false;
    }
    // The insert fails only if the code is already there: a first press of code 38 passes, and a
    // second with no release between is swallowed.
    return !down_.insert(code).second;
}

namespace {

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// XCB replies are allocated with malloc, so they are released with free.
template <typename Reply> XcbReply<Reply> owned(Reply* reply)
{
    return {reply, &std::free};
}

// The XKB calls, taken from the library Qt's X11 platform has loaded already: linking it into the
// program would make the loader search it for every symbol the program needs at start-up.
struct XkbCalls {
    decltype(&xcb_xkb_use_extension) useExtension = nullptr;
    decltype(&xcb_xkb_use_extension_reply) useExtensionReply = nullptr;
    decltype(&xcb_xkb_per_client_flags) perClientFlags = nullptr;
    decltype(&xcb_xkb_per_client_flags_reply) perClientFlagsReply = nullptr;

    static std::optional<XkbCalls> loaded()
    {
        // RTLD_NOLOAD never loads the library; it only returns a handle when the library is loaded
        // already, and null otherwise.
        void* library = dlopen("libxcb-xkb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (!library)
            return std::nullopt;
        XkbCalls calls;
        calls.useExtension =
            reinterpret_cast<decltype(useExtension)>(dlsym(library, "xcb_xkb_use_extension"));
        calls.useExtensionReply =
            reinterpret_cast<decltype(useExtensionReply)>(dlsym(library, "xcb_xkb_use_extension_reply"));
        calls.perClientFlags =
            reinterpret_cast<decltype(perClientFlags)>(dlsym(library, "xcb_xkb_per_client_flags"));
        calls.perClientFlagsReply =
            reinterpret_cast<decltype(perClientFlagsReply)>(dlsym(library, "xcb_xkb_per_client_flags_reply"));
        // The library stays loaded with Qt's platform; this reference goes with the program.
        if (!calls.useExtension || !calls.useExtensionReply || !calls.perClientFlags ||
            !calls.perClientFlagsReply)
            return std::nullopt;
        return calls;
    }
};

} // namespace

// Gives up quietly at each step: not X11, XKB unreachable, the extension unsupported, or the flag
// refused.
void askForDetectableAutoRepeat()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* const connection = x11 ? x11->connection() : nullptr;
    const std::optional<XkbCalls> xkb = connection ? XkbCalls::loaded() : std::nullopt;
    if (!xkb)
        return;
    // The XKB extension must be agreed on before any other XKB request; the null error pointer
    // means a failure comes back only as a null reply.
    const auto extension = owned(xkb->useExtensionReply(
        connection, xkb->useExtension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr));
    if (!extension || !extension->supported)
        return;
    constexpr std::uint32_t detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    // The flag is both the mask of flags to change and their new value, so only detectable
    // auto-repeat is switched on. The reply's value tells whether the server actually set it.
    const auto flags = owned(xkb->perClientFlagsReply(
        connection, xkb->perClientFlags(connection, XCB_XKB_ID_USE_CORE_KBD, detectable, detectable, 0, 0, 0),
        nullptr));
    if (!flags || !(flags->value & detectable))
        return;
    HeldKeyFilter::instance()->trackKeysDown([connection](quint32 code) {
        const auto keymap = owned(xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
        // Each call queries the server's key map, 256 bits indexed by keycode. Code 38 is bit 6 of
        // byte 4, and codes of 256 or more count as up.
        return keymap && code < 256 && (keymap->keys[code / 8] & (1u << (code % 8))) != 0;
    });
}

} // namespace tidora
