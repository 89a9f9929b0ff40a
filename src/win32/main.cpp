// Program start on Windows: the session on a Win32 window, until the last window is gone.
#include "core/game/random_draw.h"
#include "win32/game_host.h"
#include "win32/monitor_dpi.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    tidora::win32::askForMonitorDpi();
    // COM starts when first needed (on_demand_calls.h): the start screen does without it.
    tidora::win32::GameHost host(instance, tidora::RandomDraw());
    host.start();
    return host.run();
}
