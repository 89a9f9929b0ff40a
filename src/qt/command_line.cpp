// The command line, read before Qt starts: the game's own options answered, Qt's let through,
// anything else refused.
#include "qt/command_line.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tidora {

namespace {

constexpr const char* usage = "tidora [-h | --help | -v | --version] [Qt option ...]";

constexpr const char* help = R"(

A small puzzle game in Japanese: repair the holes of the garbage station's panel
before you hit the scatter devil's trap. Repair nineteen and the station is mended.

Options:
  -h, --help     print this message and exit
  -v, --version  print the version and exit

Qt's own options, such as -platform xcb or -platform wayland, are accepted too;
any other argument is refused.
How to play and the keyboard controls: man 6 tidora
)";

// Qt's own options as QGuiApplication, QApplication and the X11 (xcb) platform plugin read them,
// each with one dash or two. A `value` option takes the next argument as its value; a `joined`
// one also takes it written on, as -style=fusion. The Wayland plugin reads no argument.
struct QtOption {
    std::string_view name;
    bool value;
    bool joined;
};
constexpr std::array qtOptions{
    // QGuiApplication
    QtOption{"platform", true, false},
    QtOption{"platformpluginpath", true, false},
    QtOption{"platformtheme", true, false},
    QtOption{"plugin", true, false},
    QtOption{"qmljsdebugger", true, true},
    QtOption{"qwindowgeometry", true, false},
    QtOption{"qwindowicon", true, false},
    QtOption{"qwindowtitle", true, false},
    QtOption{"reverse", false, false},
    QtOption{"session", true, false},
    QtOption{"style", true, true},
    // QApplication
    QtOption{"stylesheet", true, true},
    QtOption{"widgetcount", false, false},
    // the xcb plugin, with the X11 names of -qwindowgeometry, -qwindowtitle and -qwindowicon
    QtOption{"display", true, false},
    QtOption{"name", true, false},
    QtOption{"visual", true, false},
    QtOption{"nograb", false, false},
    QtOption{"dograb", false, false},
    QtOption{"geometry", true, false},
    QtOption{"title", true, false},
    QtOption{"icon", true, false},
};

const QtOption* findQtOption(std::string_view name)
{
    for (const QtOption& option : qtOptions) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

int finishOutput()
{
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

int refuse(const std::string& why)
{
    std::fprintf(stderr, "tidora: %s; usage: %s\n", why.c_str(), usage);
    return 2;
}

} // namespace

std::optional<int> answerOwnOptions(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::printf("Usage: %s%s", usage, help);
            return finishOutput();
        }
        if (argument == "--version" || argument == "-v") {
            std::fputs("tidora " TIDORA_VERSION "\n", stdout);
            return finishOutput();
        }
        // Qt reads --option as -option.
        const std::size_t dashes = argument.starts_with("--") ? 2 : argument.starts_with('-') ? 1 : 0;
        const std::string_view written = argument.substr(dashes);
        const std::size_t equals = written.find('=');
        const QtOption* option = dashes > 0 ? findQtOption(written.substr(0, equals)) : nullptr;
        if (option == nullptr || (equals != std::string_view::npos && !option->joined))
            return refuse("unknown argument '" + std::string(argument) + "'");
        if (equals == std::string_view::npos && option->value && ++i == argc)
            return refuse("'" + std::string(argument) + "' needs a value");
    }
    return std::nullopt;
}

} // namespace tidora
