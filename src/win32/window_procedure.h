// One window procedure for every window class of the program: each window belongs to the object
// that created it.
#pragma once

#include <windows.h>

namespace tidora::win32 {

// The object comes as CreateWindowExW's last argument. From WM_NCCREATE on it is told its window
// (adopt) and handles the window's messages (handle); before that, and once the object has let go
// of the window (GWLP_USERDATA set to 0), the system's default handling answers.
template <typename Owner>
LRESULT CALLBACK ownedWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        owner->adopt(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return owner ? owner->handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

} // namespace tidora::win32
