// Program start on Windows: the command line answered, then the session on a Win32 window until
// the last window is gone.
#include "core/command_line.h"
#include "core/game/random_draw.h"
#include "win32/game_host.h"
#include "win32/monitor_dpi.h"
#include "win32/players_language.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The arguments as the C runtime split them (shell32's CommandLineToArgvW would be loaded for
// nothing), the program's name left out, in UTF-8.
std::vector<std::string> arguments()
{
    std::vector<std::string> list;
    for (int i = 1; i < __argc; ++i)
        list.push_back(tidora::win32::utf8Of(__wargv[i]));
    return list;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // A program without a console: the answers show in a message box, with the exit codes of the
    // desktop's, in the player's language unless --lang chose another before them.
    const tidora::CommandLineAnswer answer = tidora::answerCommandLine(
        arguments(), tidora::Toolkit::none, TIDORA_VERSION, tidora::win32::playersLanguage());
    if (answer.kind != tidora::CommandLineAnswer::Kind::play) {
        std::string text = answer.text;
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        const bool refused = answer.kind == tidora::CommandLineAnswer::Kind::refused;
        MessageBoxW(nullptr, tidora::win32::wideOf(text).c_str(), L"tidora",
                    MB_OK | MB_SETFOREGROUND | (refused ? MB_ICONERROR : MB_ICONINFORMATION));
        return answer.exitStatus;
    }
    tidora::win32::askForMonitorDpi();
    // COM starts when first needed (on_demand_calls.h): the start screen does without it.
    tidora::win32::GameHost host(instance, tidora::RandomDraw(), answer.language);
    host.start();
    return host.run();
}
