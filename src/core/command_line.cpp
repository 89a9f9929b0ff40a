// Answering the command line from the table of the game's options and the toolkit's.
#include "core/command_line.h"

#include "core/texts/language_choice.h"

#include <algorithm>
#include <span>

namespace tidora {

namespace {

// Each text here passes through the language's translate before filledIn puts values in its %s
// slots; commandLineTexts lists these same constants, with notes for translators.
constexpr std::string_view usageFormat = "Usage: %s";
constexpr std::string_view description =
    "A small puzzle game in Japanese: repair the holes of the garbage station's panel\n"
    "before you hit the scatter devil's trap. Repair nineteen and the station is mended.\n";
constexpr std::string_view optionsHeading = "Options:";

// What the help says of the rest of the command line, and where to read how to play.
constexpr std::string_view qtClosing =
    "Qt's own options, such as -platform xcb or -platform wayland, are accepted too;\n"
    "any other argument is refused.\n"
    "How to play and the keyboard controls: man 6 tidora\n";
constexpr std::string_view plainClosing =
    "Any other argument is refused.\n"
    "How to play and the keyboard controls: the home page, which HP opens.\n";

constexpr std::string_view refusalFormat = "%s; usage: %s";
constexpr std::string_view unknownArgument = "unknown argument '%s'";
constexpr std::string_view missingValue = "'%s' needs a value";
constexpr std::string_view unknownLanguage = "unknown language '%s' (there are %s)";

// A refused argument is shown up to this many bytes, then cut where a character starts.
constexpr std::size_t longestShown = 60;

// Only Qt lists options; Toolkit::none gets an empty span, so any argument the game does not take
// itself finds no match and is refused.
std::span<const ToolkitOption> optionsOf(Toolkit toolkit)
{
    return toolkit == Toolkit::qt ? std::span<const ToolkitOption>(qtOptions)
                                  : std::span<const ToolkitOption>();
}

const ToolkitOption* findToolkitOption(Toolkit toolkit, std::string_view name)
{
    for (const ToolkitOption& option : optionsOf(toolkit)) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// The argument as a refusal names it: on the one line, and short enough to read.
std::string shown(std::string_view argument)
{
    // When cut, the end backs up from byte 60 while that byte is a UTF-8 continuation byte
    // (10xxxxxx), so the cut falls just before a character's first byte: a three-byte character at
    // bytes 59 to 61 leaves the first 59 bytes.
    std::size_t length = argument.size();
    const bool cut = length > longestShown;
    if (cut) {
        length = longestShown;
        while (length > 0 && (static_cast<unsigned char>(argument[length]) & 0xC0) == 0x80)
            --length;
    }
    std::string text(argument.substr(0, length));
    // Bytes below 0x20 and DEL become '?', so a newline or escape in the argument cannot break the
    // refusal's single line; bytes from 0x80 up compare unsigned and are left as they are.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; },
        '?');
    if (cut) {
        // Counts the whole argument's characters, not the shown part's, by skipping continuation
        // bytes: a 70-byte ASCII argument shows 60 bytes, then "... (70 characters)".
        const auto characters = std::count_if(argument.begin(), argument.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        text += "... (" + std::to_string(characters) + " characters)";
    }
    return text;
}

CommandLineAnswer refusal(Toolkit toolkit, const Language& language, std::string_view why,
                          std::string_view argument, std::string_view more = {})
{
    // The translated reason gets the shown argument in its first %s and `more` in its second,
    // which only the unknown-language refusal fills; the text is in the language chosen so far.
    const std::string reason = filledIn(language.translate(why), {shown(argument), more});
    const std::string line = filledIn(language.translate(refusalFormat), {reason, usageLine(toolkit)});
    return {CommandLineAnswer::Kind::refused, "tidora: " + line + "\n", 2, language};
}

std::string optionNames(const OwnOptionEntry& entry, const Language& language)
{
    std::string names = "  ";
    if (!entry.shortName.empty())
        names += std::string(entry.shortName) + ", ";
    names += entry.longName;
    if (!entry.valueName.empty()) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on " " + std::string at -O2.
        names += ' ';
        names += language.translate(entry.valueName);
    }
    return names;
}

// How many characters a column of text takes on a terminal, counting each code point once.
std::size_t columnsOf(std::string_view text)
{
    // Counts lead bytes only, so each code point is one column whatever its width on the terminal.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string helpText(Toolkit toolkit, const Language& language)
{
    const auto tr = [&language](std::string_view text) { return language.translate(text); };
    std::string text = filledIn(tr(usageFormat), {usageLine(toolkit)}) + "\n\n" +
                       std::string(tr(description)) + "\n" + std::string(tr(optionsHeading)) + "\n";
    // The descriptions start two columns past the widest names: with "LANGUAGE" as written, "
    // --lang LANGUAGE" is 17 columns, so column is 19 and "  -h, --help" (12) gets 7 spaces; the
    // padding never underflows.
    std::size_t column = 0;
    for (const OwnOptionEntry& entry : ownOptions)
        column = std::max(column, columnsOf(optionNames(entry, language)) + 2);
    const std::string codes = languageCodes(", ");
    for (const OwnOptionEntry& entry : ownOptions) {
        const std::string names = optionNames(entry, language);
        text +=
            names + std::string(column - columnsOf(names), ' ') + filledIn(tr(entry.what), {codes}) + "\n";
    }
    return text + "\n" + std::string(tr(toolkit == Toolkit::qt ? qtClosing : plainClosing));
}

// The language --lang names: one the game has, by its code or as a locale or tag names it.
std::optional<Language> chosenLanguage(std::string_view value)
{
    // The C and POSIX locales, C.UTF-8 among them, name no language, so they are refused here
    // before languageFor sees them.
    if (value == "C" || value == "POSIX" || value.starts_with("C."))
        return std::nullopt;
    return languageFor(value);
}

} // namespace

// Not translated. Only options with a short name go into the first bracket, " | " joining them;
// --lang follows in its own bracket with the codes joined by "|".
std::string usageLine(Toolkit toolkit)
{
    std::string line = "tidora [";
    for (const OwnOptionEntry& entry : ownOptions) {
        if (entry.shortName.empty())
            continue;
        if (line.back() != '[')
            line += " | ";
        line += std::string(entry.shortName) + " | " + std::string(entry.longName);
    }
    line += "] [--lang " + languageCodes("|") + "]";
    if (toolkit == Toolkit::qt)
        line += " [Qt option ...]";
    return line;
}

CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments, Toolkit toolkit,
                                    std::string_view version, Language language)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        // An argument matches a name exactly or, for an option that takes a value, as name=value:
        // "--lang=en" matches, while "--help=x" matches nothing of the game's and goes on to the
        // toolkit's table.
        const auto own = std::find_if(ownOptions.begin(), ownOptions.end(), [&](const OwnOptionEntry& entry) {
            return argument == entry.shortName || argument == entry.longName ||
                   (!entry.valueName.empty() && name == entry.longName);
        });
        if (own != ownOptions.end()) {
            // The help and the version answer at once and leave later arguments unread, even bad
            // ones; "--lang en --help" gives English help, "--help --lang en" the player's.
            if (own->option == OwnOption::help)
                return {CommandLineAnswer::Kind::help, helpText(toolkit, language), 0, language};
            if (own->option == OwnOption::version)
                return {CommandLineAnswer::Kind::version, "tidora " + std::string(version) + "\n", 0,
                        language};
            std::string_view value;
            // Without '=', the next argument is the value whatever it looks like, and i moves past
            // it so the loop does not read it again.
            if (equals != std::string_view::npos)
                value = argument.substr(equals + 1);
            else if (++i < arguments.size())
                value = arguments[i];
            else
                return refusal(toolkit, language, missingValue, argument);
            const std::optional<Language> chosen = chosenLanguage(value);
            if (!chosen)
                return refusal(toolkit, language, unknownLanguage, value, languageCodes(", "));
            language = *chosen;
            continue;
        }
        // Qt reads --option as -option.
        const std::size_t dashes = argument.starts_with("--") ? 2 : argument.starts_with('-') ? 1 : 0;
        // An argument with no dash counts 0 and, with a null option, is refused below, as is every
        // argument under Toolkit::none.
        const std::string_view written = argument.substr(dashes);
        const std::size_t joined = written.find('=');
        const ToolkitOption* option =
            dashes > 0 ? findToolkitOption(toolkit, written.substr(0, joined)) : nullptr;
        // A written-on value is accepted only where the option is marked joined: "-style=fusion"
        // passes, "-platform=xcb" is refused.
        if (option == nullptr || (joined != std::string_view::npos && !option->joined))
            return refusal(toolkit, language, unknownArgument, argument);
        // A value option without '=' skips the next argument unchecked; the test is true only when
        // ++i lands past the end, so "-platform" as the last argument is refused.
        if (joined == std::string_view::npos && option->value && ++i == arguments.size())
            return refusal(toolkit, language, missingValue, argument);
    }
    return {CommandLineAnswer::Kind::play, {}, 0, language};
}

std::vector<CommandLineText> commandLineTexts()
{
    std::vector<CommandLineText> texts{
        {usageFormat, "The first line of the help. %s: the usage line, which stays as it is."},
        {description, "The help's description of the game, under the usage line."},
        {optionsHeading, "The heading over the list of options in the help."},
    };
    for (const OwnOptionEntry& entry : ownOptions) {
        if (!entry.valueName.empty())
            texts.push_back(
                {entry.valueName, "In the help: the name of the value an option takes (--lang LANGUAGE)."});
        texts.push_back({entry.what, entry.option == OwnOption::language
                                         ? "In the help, beside --lang. %s: the language codes, \"ja, en\"."
                                         : "In the help, beside the option it describes."});
    }
    texts.push_back({qtClosing, "The end of the desktop game's help."});
    texts.push_back({plainClosing, "The end of the help where no toolkit takes options (Windows)."});
    texts.push_back({refusalFormat, "A refused command line, after \"tidora: \". The first %s says why, the "
                                    "second is the usage line."});
    texts.push_back({unknownArgument, "Why an argument was refused. %s: the argument."});
    texts.push_back({missingValue, "Why an argument was refused. %s: the option that lacks its value."});
    texts.push_back({unknownLanguage, "Why --lang was refused. The first %s: the language asked for; the "
                                      "second: the game's languages, \"ja, en\"."});
    return texts;
}

} // namespace tidora
