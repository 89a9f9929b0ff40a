// Program start on Windows: the session on a Win32 window, until the last window is gone.
#include "core/game/random_draw.h"
#include "win32/game_host.h"
#include "win32/monitor_dpi.h"

#include <objbase.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    tidora::win32::askForMonitorDpi();
    // The pictures are decoded through COM (the Windows Imaging Component); screen readers reach
    // the window through COM too.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int code = 0;
    {
        tidora::win32::GameHost host(instance, tidora::RandomDraw());
        host.start();
        code = host.run();
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return code;
}
