// Windows' animation effects switched on or off as its settings would, for the tests under Wine:
// "animation_switch off" or "animation_switch on"; every top-level window is told of the change.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "on") != 0 && std::strcmp(argv[1], "off") != 0)) {
        std::fputs("usage: animation_switch on|off\n", stderr);
        return 2;
    }
    const BOOL on = std::strcmp(argv[1], "on") == 0 ? TRUE : FALSE;
    // The value itself is the parameter for this setting, not a pointer to it.
    if (!SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0,
                               reinterpret_cast<PVOID>(static_cast<INT_PTR>(on)),
                               SPIF_UPDATEINIFILE | SPIF_SENDCHANGE)) {
        std::fprintf(stderr, "animation_switch: the setting was refused (%lu)\n", GetLastError());
        return 1;
    }
    BOOL now = !on;
    SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &now, 0);
    if (now != on) {
        std::fputs("animation_switch: the setting did not take\n", stderr);
        return 1;
    }
    return 0;
}
