// The options the game answers itself before Qt starts: --help and --version.
#include "qt/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tidora {

namespace {

constexpr const char* usage = R"(Usage: tidora [--help | --version] [Qt option ...]

A small puzzle game in Japanese: repair the holes of the garbage station's panel
before you hit the scatter devil's trap. Repair nineteen and the station is mended.

Options:
  --help      print this message and exit
  --version   print the version and exit

Standard Qt options such as -platform xcb or -platform wayland are accepted too.
How to play and the keyboard controls: man 6 tidora
)";

int finishOutput()
{
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

std::optional<int> answerOwnOptions(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            std::fputs(usage, stdout);
            return finishOutput();
        }
        if (argument == "--version") {
            std::fputs("tidora " TIDORA_VERSION "\n", stdout);
            return finishOutput();
        }
    }
    return std::nullopt;
}

} // namespace tidora
