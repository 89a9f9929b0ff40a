// What screen readers find in the game window through Active Accessibility: the parts, the holes, the
// buttons.
#pragma once

#include "core/screen_reading.h"
#include "core/session.h"

#include <windows.h>

#include <array>
#include <optional>

namespace tidora::win32 {

class ClientAccessible;

class AccessibleWindow {
  public:
    AccessibleWindow(HWND window, Session& session, const std::array<HWND, buttonCount>& buttons);
    ~AccessibleWindow();
    AccessibleWindow(const AccessibleWindow&) = delete;
    AccessibleWindow& operator=(const AccessibleWindow&) = delete;

    // The answer to WM_GETOBJECT for the window's client area; nothing for what the system
    // answers itself.
    [[nodiscard]] std::optional<LRESULT> answer(WPARAM flags, LPARAM objectId);

    // Tells screen readers what changed since the last call.
    void follow();

    // The window is going: what screen readers still hold of it reads as gone.
    void detach();

  private:
    HWND window_;
    Session& session_;
    ClientAccessible* client_ = nullptr; // counted by COM; this holds one reference
    std::optional<Form> told_;           // the form as screen readers were last told of it
};

} // namespace tidora::win32
