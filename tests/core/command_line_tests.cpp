// The command line as every front end answers it: the game's options, the toolkit's, and refusals.
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tidora {
namespace {

// The game's language codes as the usage line and the help list them ("ja|en", "ja, en"), so that
// the expected texts stand whichever catalogues po/ holds.
const std::string bars = languageCodes("|");
// Both constants are filled during static initialisation, before any test runs, and the expected
// texts below splice them in, so each comparison is of whole strings.
const std::string commas = languageCodes(", ");

using Kind = CommandLineAnswer::Kind;

// Builds the argument vector answerCommandLine takes from a brace list; words({}) gives an empty
// vector, a command line with no arguments, which the tables expect to answer play.
std::vector<std::string> words(std::initializer_list<const char*> list)
{
    return {list.begin(), list.end()};
}

// Each row fixes the arguments and toolkit and expects a kind and exit status: 0 for play, help
// and version, 2 for each refusal. Words are read left to right and the first answer decides, so
// '-v --help' gives version and '--help foo.txt' gives help, while 'foo.txt --help' is refused at
// foo.txt. Toolkit::qt admits Qt's options with their values; Toolkit::none refuses them.
TEST(CommandLine, AnswersAndRefusalsOnTheDesktopAndOnWindows)
{
    const struct {
        std::vector<std::string> arguments;
        Toolkit toolkit;
        Kind kind;
        int status;
    } cases[] = {
        {words({}), Toolkit::qt, Kind::play, 0},
        {words({}), Toolkit::none, Kind::play, 0},
        {words({"--help"}), Toolkit::none, Kind::help, 0},
        {words({"-h"}), Toolkit::qt, Kind::help, 0},
        {words({"--version"}), Toolkit::none, Kind::version, 0},
        {words({"-v", "--help"}), Toolkit::none, Kind::version, 0}, // the first answers
        {words({"--help", "foo.txt"}), Toolkit::qt, Kind::help, 0},
        // Qt's own options pass on the desktop, with their values, one dash or two.
        {words({"-platform", "xcb"}), Toolkit::qt, Kind::play, 0},
        {words({"--platform", "wayland", "-reverse", "-style=fusion"}), Toolkit::qt, Kind::play, 0},
        {words({"-platform", "xcb", "--version"}), Toolkit::qt, Kind::version, 0},
        // ... and are refused on Windows, where nothing else reads them.
        {words({"-platform", "xcb"}), Toolkit::none, Kind::refused, 2},
        {words({"-reverse"}), Toolkit::none, Kind::refused, 2},
        {words({"foo.txt"}), Toolkit::qt, Kind::refused, 2},
        {words({"foo.txt", "--help"}), Toolkit::none, Kind::refused, 2},
        {words({"-help"}), Toolkit::qt, Kind::refused, 2},
        {words({"---reverse"}), Toolkit::qt, Kind::refused, 2},
        {words({"-"}), Toolkit::qt, Kind::refused, 2},
        {words({"--"}), Toolkit::none, Kind::refused, 2},
        {words({""}), Toolkit::none, Kind::refused, 2},
        {words({"-platform=xcb"}), Toolkit::qt, Kind::refused, 2}, // not written on
        {words({"-reverse=yes"}), Toolkit::qt, Kind::refused, 2},
        {words({"-platform"}), Toolkit::qt, Kind::refused, 2}, // no value
    };
    // For a failing row, shown lists its words each in quotes with a trailing space, so
    // {"-platform", "xcb"} prints as '-platform' 'xcb' and an empty word still shows as ''.
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& word : c.arguments)
            shown += "'" + word + "' ";
        const CommandLineAnswer answer = answerCommandLine(c.arguments, c.toolkit, "1.2.3.4");
        EXPECT_EQ(answer.kind, c.kind) << shown;
        EXPECT_EQ(answer.exitStatus, c.status) << shown;
        // A play answer carries no text; help, version and refusal answers must carry some.
        EXPECT_EQ(answer.text.empty(), c.kind == Kind::play) << shown;
    }
}

TEST(CommandLine, TheTextsOfEachAnswer)
{
    EXPECT_EQ(answerCommandLine(words({"-v"}), Toolkit::qt, "1.2.3.4").text, "tidora 1.2.3.4\n");
    // The two usage lines differ only in their tail: Toolkit::qt adds the Qt options,
    // Toolkit::none stops after the language choice.
    EXPECT_EQ(usageLine(Toolkit::qt),
              "tidora [-h | --help | -v | --version] [--lang " + bars + "] [Qt option ...]");
    EXPECT_EQ(usageLine(Toolkit::none), "tidora [-h | --help | -v | --version] [--lang " + bars + "]");

    const std::string desktop = answerCommandLine(words({"--help"}), Toolkit::qt, "1").text;
    // rfind from position 0 can only match at the start, so this checks a prefix: the help opens
    // with the usage line and then a blank line.
    EXPECT_EQ(desktop.rfind("Usage: tidora [-h | --help | -v | --version] [--lang " + bars +
                                "] [Qt option ...]\n\n",
                            0),
              0u)
        << desktop;
    // The option list is matched as one block, so its indentation, column alignment and order must
    // stay exactly as written; the --lang line lists the codes joined by commas.
    EXPECT_NE(desktop.find("\n  -h, --help       print this message and exit\n"
                           "  -v, --version    print the version and exit\n"
                           "  --lang LANGUAGE  play in LANGUAGE (" +
                           commas + "), whatever the locale\n"),
              std::string::npos)
        << desktop;
    EXPECT_NE(desktop.find("-platform wayland"), std::string::npos);
    EXPECT_NE(desktop.find("man 6 tidora"), std::string::npos);
    // The help without a toolkit names neither Qt nor the manual page.
    const std::string windows = answerCommandLine(words({"-h"}), Toolkit::none, "1").text;
    EXPECT_EQ(windows.find("Qt"), std::string::npos) << windows;
    EXPECT_EQ(windows.find("man 6"), std::string::npos) << windows;

    // A refusal is one line: the program name, the reason with the word quoted, then the usage
    // line for the toolkit; the split literals join into one string.
    EXPECT_EQ(answerCommandLine(words({"--bogus"}), Toolkit::qt, "1").text,
              "tidora: unknown argument '--bogus'; usage: tidora [-h | --help | -v | --version] [--lang " +
                  bars +
                  "] [Qt "
                  "option ...]\n");
    // An option that takes a value but ends the command line is named as needing one, with the
    // same usage tail.
    EXPECT_EQ(answerCommandLine(words({"-platform"}), Toolkit::qt, "1").text,
              "tidora: '-platform' needs a value; usage: tidora [-h | --help | -v | --version] [--lang " +
                  bars +
                  "] [Qt "
                  "option ...]\n");
}

// Each row passes a players' language and expects the kind and the language the answer carries.
// --lang overrides the players' choice, the last --lang wins, en_GB.UTF-8 and en-US are taken as
// en, and a word after --help is never read. On a refusal the language stays the one in force
// before it: the players' en for --lang C, otherwise ja.
TEST(CommandLine, TheLanguageFromTheCommandLineOrThePlayers)
{
    const Language en = *languageCoded("en");
    const struct {
        std::vector<std::string> arguments;
        Language players;
        Kind kind;
        const char* language;
    } cases[] = {
        {words({}), Language(), Kind::play, "ja"},
        {words({}), en, Kind::play, "en"},
        {words({"--lang", "en"}), Language(), Kind::play, "en"},
        {words({"--lang=en"}), Language(), Kind::play, "en"},
        {words({"--lang", "ja"}), en, Kind::play, "ja"},
        {words({"--lang", "en_GB.UTF-8"}), Language(), Kind::play, "en"},
        {words({"--lang", "en-US"}), Language(), Kind::play, "en"},
        {words({"--lang", "ja", "--lang", "en"}), Language(), Kind::play, "en"}, // the last counts
        {words({"-platform", "xcb", "--lang", "en", "-reverse"}), Language(), Kind::play, "en"},
        {words({"--lang", "en", "--help"}), Language(), Kind::help, "en"},
        {words({"--help", "--lang", "en"}), Language(), Kind::help, "ja"}, // read in order
        {words({"--lang", "xx"}), Language(), Kind::refused, "ja"},        // no language is coded xx
        {words({"--lang", "C"}), en, Kind::refused, "en"},
        {words({"--lang", ""}), Language(), Kind::refused, "ja"},
        {words({"--lang="}), Language(), Kind::refused, "ja"},
        {words({"--lang"}), Language(), Kind::refused, "ja"},
        {words({"-lang", "en"}), Language(), Kind::refused, "ja"},
        {words({"--language", "en"}), Language(), Kind::refused, "ja"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& word : c.arguments)
            shown += "'" + word + "' ";
        const CommandLineAnswer answer = answerCommandLine(c.arguments, Toolkit::qt, "1", c.players);
        EXPECT_EQ(answer.kind, c.kind) << shown;
        EXPECT_EQ(answer.language.code(), c.language) << shown;
    }
    // Every language the game has is named, Japanese first ("ja, en", "ja|en").
    EXPECT_TRUE(languageCodes(", ").starts_with("ja, "));
    // An unknown language is quoted and the refusal lists each code, joined by commas, in
    // parentheses before the usage line, which on Toolkit::none has no Qt tail.
    EXPECT_EQ(answerCommandLine(words({"--lang", "xx"}), Toolkit::none, "1").text,
              "tidora: unknown language 'xx' (there are " + languageCodes(", ") +
                  "); usage: tidora [-h | --help | -v | --version] [--lang " + languageCodes("|") + "]\n");
    EXPECT_EQ(answerCommandLine(words({"--lang"}), Toolkit::none, "1").text,
              "tidora: '--lang' needs a value; usage: tidora [-h | --help | -v | --version] [--lang " +
                  languageCodes("|") + "]\n");
}

// The chosen language reaches the help text: with neither --lang nor a players' language the help
// is Japanese, with --lang en it is English, and a players' en alone on Toolkit::none also gives
// English.
TEST(CommandLine, TheHelpAndTheRefusalsInTheChosenLanguage)
{
    const std::string japanese = answerCommandLine(words({"--help"}), Toolkit::qt, "1").text;
    const std::string english = answerCommandLine(words({"--lang", "en", "--help"}), Toolkit::qt, "1").text;
    EXPECT_NE(japanese.find("A small puzzle game in Japanese: repair"), std::string::npos) << japanese;
    EXPECT_NE(english.find("A small puzzle game: repair"), std::string::npos) << english;
    const std::string windows =
        answerCommandLine(words({"--help"}), Toolkit::none, "1", *languageCoded("en")).text;
    EXPECT_NE(windows.find("the home page, which Home opens."), std::string::npos) << windows;
}

// Concatenates text times times; zero or a negative count gives an empty string. Each 穴 adds three
// bytes, so repeated("穴", 30) is 90 bytes.
std::string repeated(std::string_view text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// The rows agree with a cut at 60 bytes moved back to where a character starts, then '...' and the
// full length in characters: 5,000 x keep 60, 30 穴 fill exactly 60 bytes and keep 20, while after
// a leading x the 20th 穴 would end at byte 61, so 19 are kept. Line breaks and escapes each become
// ?.
TEST(CommandLine, AHostileArgumentIsNamedOnOneShortLine)
{
    const struct {
        const char* what;
        std::string argument;
        std::string named;
    } cases[] = {
        {"5,000 characters", repeated("x", 5000), "'" + repeated("x", 60) + "... (5000 characters)'"},
        {"a line break and an escape", "a\nb\x1b[2Jc", "'a?b?[2Jc'"},
        // Cut where a character starts, counted in characters: 穴 takes three bytes.
        {"Japanese", repeated("穴", 30), "'" + repeated("穴", 20) + "... (30 characters)'"},
        {"Japanese, cut inside a character", "x" + repeated("穴", 30),
         "'x" + repeated("穴", 19) + "... (31 characters)'"},
    };
    for (const auto& c : cases) {
        // {c.argument} makes a one-word command line; Toolkit::none keeps the usage tail without
        // Qt.
        const CommandLineAnswer answer = answerCommandLine({c.argument}, Toolkit::none, "1");
        EXPECT_EQ(answer.kind, Kind::refused) << c.what;
        EXPECT_EQ(answer.text, "tidora: unknown argument " + c.named +
                                   "; usage: tidora [-h | --help | -v | --version] [--lang " + bars + "]\n")
            << c.what;
        // Exactly one newline, the final one, so no argument can spread the message over several
        // lines.
        EXPECT_EQ(std::count(answer.text.begin(), answer.text.end(), '\n'), 1) << c.what;
    }
}

} // namespace
} // namespace tidora
