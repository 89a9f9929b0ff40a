// Asking an X11 window manager for a window's frame extents before mapping it.
#include "qt/frame_extents.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>

namespace tidora {

namespace {

// A reply from the X server, freed as xcb asks.
template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> Owned<Reply> own(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name)
{
    const auto reply = own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Whether the window manager lists the atom among the hints it supports.
bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t hint)
{
    const xcb_atom_t list = atomNamed(connection, "_NET_SUPPORTED");
    if (list == XCB_ATOM_NONE)
        return false;
    const auto reply = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, list, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, hint) != atoms + count;
}

// The _NET_FRAME_EXTENTS the window carries (left, right, top, bottom), if any yet.
std::optional<QMargins> frameExtentsOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    const auto reply = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]), static_cast<int>(value[1]),
                    static_cast<int>(value[3]));
}

} // namespace

std::optional<QMargins> askedFrameExtents()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    // Where no window manager has spoken of the request, the display does not know its name.
    const xcb_atom_t request = atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || !supported(connection, screen->root, request))
        return std::nullopt;
    const xcb_atom_t extents = atomNamed(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;

    // An ordinary top-level window, never mapped, stands in for the game's.
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe;
    message.type = request;
    const auto ask = [&] {
        xcb_send_event(connection, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
    };

    // The manager answers by setting the property, usually within a millisecond; on a busy machine
    // it has taken more than a tenth of a second, and a window placed without its frame stands
    // partly off a small screen. A manager that has only just started (openbox) drops the request
    // for a moment, so it is asked again every fifth of a second. For the first window only: two
    // seconds at most.
    using Clock = std::chrono::steady_clock;
    std::optional<QMargins> frame;
    const auto giveUp = Clock::now() + std::chrono::seconds(2);
    ask();
    auto askAgain = Clock::now() + std::chrono::milliseconds(200);
    while (!(frame = frameExtentsOf(connection, probe, extents)) && Clock::now() < giveUp) {
        if (Clock::now() >= askAgain) {
            ask();
            askAgain += std::chrono::milliseconds(200);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    xcb_destroy_window(connection, probe);
    xcb_flush(connection);
    return frame;
}

} // namespace tidora
