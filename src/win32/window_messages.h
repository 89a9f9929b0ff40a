// The program's own window messages and window timers, numbered in one place.
#pragma once

#include <windows.h>

namespace tidora::win32 {

// Posted, so that each runs once the message under way is handled.
enum class OwnMessage : UINT {
    // To the game window: catch up with the session (the panel's focus stop, screen readers).
    followSession = WM_APP + 1,
    // To the host's message-only window: destroy the windows unloaded meanwhile.
    destroyRetired = WM_APP + 2,
};

[[nodiscard]] constexpr UINT messageId(OwnMessage message)
{
    return static_cast<UINT>(message);
}

// Timers of the game window itself (the session's five run on the host's window, as 1..5).
enum class WindowTimer : UINT_PTR {
    // The line that says the home page could not be opened goes.
    noticeGoes = 1,
};

} // namespace tidora::win32
