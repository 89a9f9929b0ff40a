// The command line, read alike by every front end that has one: the game's own options answered,
// the toolkit's own let through, anything else refused.
#pragma once

#include "core/texts/language.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tidora {

// The game's own options, as the help lists them.
enum class OwnOption { help, version, language };

struct OwnOptionEntry {
    OwnOption option;
    std::string_view shortName; // empty where there is none
    std::string_view longName;
    std::string_view valueName; // the value it takes, as the help names it; empty for none
    std::string_view what;      // what the help says of it
};

inline constexpr std::array<OwnOptionEntry, 3> ownOptions{{
    {OwnOption::help, "-h", "--help", "", "print this message and exit"},
    {OwnOption::version, "-v", "--version", "", "print the version and exit"},
    // %s: the languages, "ja, en".
    {OwnOption::language, "", "--lang", "LANGUAGE", "play in LANGUAGE (%s), whatever the locale"},
}};

// An option of the toolkit a front end is built on, each accepted with one dash or two. A `value`
// option takes the next argument as its value; a `joined` one also takes it written on, as
// -style=fusion.
struct ToolkitOption {
    std::string_view name;
    bool value;
    bool joined;
};

// Which toolkit reads the arguments the game lets through: Qt on the desktop; none on Windows,
// where every argument but the game's own is refused.
enum class Toolkit { none, qt };

// Qt's own options as QGuiApplication, QApplication and the X11 (xcb) platform plugin read them.
// The Wayland plugin reads no argument.
inline constexpr std::array qtOptions{
    // QGuiApplication
    ToolkitOption{"platform", true, false},
    ToolkitOption{"platformpluginpath", true, false},
    ToolkitOption{"platformtheme", true, false},
    ToolkitOption{"plugin", true, false},
    ToolkitOption{"qmljsdebugger", true, true},
    ToolkitOption{"qwindowgeometry", true, false},
    ToolkitOption{"qwindowicon", true, false},
    ToolkitOption{"qwindowtitle", true, false},
    ToolkitOption{"reverse", false, false},
    ToolkitOption{"session", true, false},
    ToolkitOption{"style", true, true},
    // QApplication
    ToolkitOption{"stylesheet", true, true},
    ToolkitOption{"widgetcount", false, false},
    // the xcb plugin, with the X11 names of -qwindowgeometry, -qwindowtitle and -qwindowicon
    ToolkitOption{"display", true, false},
    ToolkitOption{"name", true, false},
    ToolkitOption{"visual", true, false},
    ToolkitOption{"nograb", false, false},
    ToolkitOption{"dograb", false, false},
    ToolkitOption{"geometry", true, false},
    ToolkitOption{"title", true, false},
    ToolkitOption{"icon", true, false},
};

struct CommandLineAnswer {
    enum class Kind {
        play,    // nothing to answer: the game starts, the toolkit reads what was let through
        help,    // the help, for the standard output
        version, // the version, for the standard output
        refused, // one line naming the argument and the usage, for the standard error
    };
    Kind kind = Kind::play;
    std::string text;   // ends in a newline
    int exitStatus = 0; // 0 after the help or the version, 2 after a refusal
    // The language to play in, and the one the text is in: --lang's, else the player's.
    Language language;
    bool operator==(const CommandLineAnswer&) const = default;
};

// Reads the arguments (the program's name left out) in order: the first of the game's own options
// that answers (the help, the version) answers, in the language chosen so far; --lang (with its
// value next or written on, --lang=en) chooses the language of the game and of what follows, and
// refuses one the game does not have; an argument before the answer that neither the game nor the
// toolkit takes (a file name, a mistyped option, a toolkit option missing its value) is refused. A
// refused argument is named as it was given, control characters shown as '?', and a long one cut
// to its start. `language` is the player's, from their platform's settings.
[[nodiscard]] CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments, Toolkit toolkit,
                                                  std::string_view version, Language language = Language());

// "tidora [-h | --help | -v | --version] [--lang ja|en]", with " [Qt option ...]" where Qt takes
// its own.
[[nodiscard]] std::string usageLine(Toolkit toolkit);

// Every text the command line prints that a language translates, with what each is for. The
// command line is not part of the design, so these originals are the English it has always printed.
struct CommandLineText {
    std::string_view text;
    std::string_view note;
};
[[nodiscard]] std::vector<CommandLineText> commandLineTexts();

} // namespace tidora
