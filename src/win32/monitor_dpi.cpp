// Density look-ups through whatever this Windows offers, found at run time.
#include "win32/monitor_dpi.h"

namespace tidora::win32 {

namespace {

// Uses the module if it is already loaded and loads it otherwise. A missing library or export
// gives nullptr, so each caller can fall back to an older call that every supported Windows has.
template <typename Function> Function find(const wchar_t* library, const char* name)
{
    HMODULE module = GetModuleHandleW(library);
    if (!module)
        module = LoadLibraryW(library);
        // The cast from FARPROC is how every caller of GetProcAddress names the signature.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
    return module ? reinterpret_cast<Function>(GetProcAddress(module, name)) : nullptr;
#pragma GCC diagnostic pop
}

} // namespace

void askForMonitorDpi()
{
    using SetContext = BOOL(WINAPI*)(HANDLE);
    // Tries the newest request first. If it fails, it tries shcore's per-monitor setting, and then
    // the system-wide one as the last resort.
    if (auto set = find<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
        // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, then _PER_MONITOR_AWARE.
        if (set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))) ||
            set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3))))
            return;
    }
    using SetAwareness = HRESULT(WINAPI*)(int);
    if (auto set = find<SetAwareness>(L"shcore.dll", "SetProcessDpiAwareness")) {
        if (SUCCEEDED(set(2))) // PROCESS_PER_MONITOR_DPI_AWARE
            return;
    }
    SetProcessDPIAware();
}

int dpiOfMonitor(HMONITOR monitor)
{
    using GetForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // Only the horizontal density is used. A failing call, or a zero result, falls back to the
    // screen's system-wide LOGPIXELSX.
    if (auto get = find<GetForMonitor>(L"shcore.dll", "GetDpiForMonitor")) {
        UINT x = 0;
        UINT y = 0;
        if (SUCCEEDED(get(monitor, 0, &x, &y)) && x > 0) // MDT_EFFECTIVE_DPI
            return static_cast<int>(x);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    // If the device context reports no density either, 96 is used as the standard density.
    return dpi > 0 ? dpi : 96;
}

RECT frameAround(const RECT& client, DWORD style, DWORD exStyle, int dpi)
{
    RECT frame = client;
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    // Sizes the frame for the given monitor's density. If the call fails, the rectangle is reset
    // to the client area so that the older call starts from the same input. That older call
    // measures the frame at the system's density.
    if (auto adjust = find<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi")) {
        if (adjust(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi)))
            return frame;
        frame = client;
    }
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return frame;
}

} // namespace tidora::win32
