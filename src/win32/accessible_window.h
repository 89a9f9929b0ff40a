// What screen readers find in the game window through Active Accessibility: the parts, the holes, the
// buttons.
#pragma once

#include "core/form.h"
#include "core/session.h"
#include "win32/window_scale.h"

#include <windows.h>

#include <array>
#include <memory>
#include <optional>

namespace tidora::win32 {

class AccessibleClient;
class AccessiblePanel;

// What the accessible objects reach the window through; screen readers may hold them longer than
// the window lives, so they ask whether it still does.
struct AccessibleLink {
    HWND window = nullptr;
    Session* session = nullptr;
    const WindowScale* scale = nullptr;
    std::array<HWND, buttonCount> buttons{};
    bool alive = true;
};

class AccessibleWindow {
  public:
    // The object id the station panel answers to in WM_GETOBJECT and window events: its holes
    // are its children.
    static constexpr LONG panelObjectId = 1;

    AccessibleWindow(HWND window, Session& session, const WindowScale& scale,
                     const std::array<HWND, buttonCount>& buttons);
    ~AccessibleWindow();
    AccessibleWindow(const AccessibleWindow&) = delete;
    AccessibleWindow& operator=(const AccessibleWindow&) = delete;

    // The answer to WM_GETOBJECT: the client area and the panel are the game's own; the frame
    // and the buttons the system answers for.
    [[nodiscard]] std::optional<LRESULT> answer(WPARAM flags, LPARAM objectId);

    // Tells screen readers what changed since they were last told.
    void follow();

    // The window is going: what screen readers still hold of it reads as gone.
    void detach();

  private:
    std::shared_ptr<AccessibleLink> link_;
    AccessibleClient* client_ = nullptr; // counted by COM; this holds one reference
    AccessiblePanel* panel_ = nullptr;
    std::optional<Form> told_; // the form as screen readers were last told of it
};

} // namespace tidora::win32
