// Dots per inch per monitor where Windows has them (8.1 and later), the system's elsewhere.
#pragma once

#include <windows.h>

namespace tidora::win32 {

// Asks to be told each monitor's own density and to be resized when moved between monitors
// (per-monitor v2 where Windows has it, per-monitor or system-wide on older ones). The manifest
// asks already; this is for a program started without it.
void askForMonitorDpi();

[[nodiscard]] int dpiOfMonitor(HMONITOR monitor);

// What the frame adds around a client area at a density: title bar and borders.
[[nodiscard]] RECT frameAround(const RECT& client, DWORD style, DWORD exStyle, int dpi);

} // namespace tidora::win32
