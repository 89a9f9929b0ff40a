// Active Accessibility for the game window (filled in below).
#include "win32/accessible_window.h"

namespace tidora::win32 {

AccessibleWindow::AccessibleWindow(HWND window, Session& session, const std::array<HWND, buttonCount>&)
    : window_(window), session_(session)
{
}

AccessibleWindow::~AccessibleWindow() = default;

std::optional<LRESULT> AccessibleWindow::answer(WPARAM, LPARAM)
{
    return std::nullopt;
}

void AccessibleWindow::follow() {}

void AccessibleWindow::detach() {}

} // namespace tidora::win32
