// Answering the command line from the table of the game's options and the toolkit's.
#include "core/command_line.h"

#include <algorithm>
#include <span>

namespace tidora {

namespace {

constexpr std::string_view description =
    "A small puzzle game in Japanese: repair the holes of the garbage station's panel\n"
    "before you hit the scatter devil's trap. Repair nineteen and the station is mended.\n";

// What the help says of the rest of the command line, and where to read how to play.
constexpr std::string_view qtClosing =
    "Qt's own options, such as -platform xcb or -platform wayland, are accepted too;\n"
    "any other argument is refused.\n"
    "How to play and the keyboard controls: man 6 tidora\n";
constexpr std::string_view plainClosing =
    "Any other argument is refused.\n"
    "How to play and the keyboard controls: the home page, which HP opens.\n";

// A refused argument is shown up to this many bytes, then cut where a character starts.
constexpr std::size_t longestShown = 60;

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
    std::size_t length = argument.size();
    const bool cut = length > longestShown;
    if (cut) {
        length = longestShown;
        while (length > 0 && (static_cast<unsigned char>(argument[length]) & 0xC0) == 0x80)
            --length;
    }
    std::string text(argument.substr(0, length));
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; },
        '?');
    if (cut) {
        const auto characters = std::count_if(argument.begin(), argument.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        text += "... (" + std::to_string(characters) + " characters)";
    }
    return text;
}

CommandLineAnswer refusal(Toolkit toolkit, const std::string& why)
{
    return {CommandLineAnswer::Kind::refused, "tidora: " + why + "; usage: " + usageLine(toolkit) + "\n", 2};
}

std::string helpText(Toolkit toolkit)
{
    std::string text = "Usage: " + usageLine(toolkit) + "\n\n" + std::string(description) + "\nOptions:\n";
    for (const OwnOptionEntry& entry : ownOptions) {
        std::string names = "  " + std::string(entry.shortName) + ", " + std::string(entry.longName);
        names.resize(std::max<std::size_t>(names.size() + 2, 17), ' ');
        text += names + std::string(entry.what) + "\n";
    }
    return text + "\n" + std::string(toolkit == Toolkit::qt ? qtClosing : plainClosing);
}

} // namespace

std::string usageLine(Toolkit toolkit)
{
    std::string line = "tidora [";
    for (const OwnOptionEntry& entry : ownOptions) {
        if (line.back() != '[')
            line += " | ";
        line += std::string(entry.shortName) + " | " + std::string(entry.longName);
    }
    line += "]";
    if (toolkit == Toolkit::qt)
        line += " [Qt option ...]";
    return line;
}

CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments, Toolkit toolkit,
                                    std::string_view version)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        for (const OwnOptionEntry& entry : ownOptions) {
            if (argument != entry.shortName && argument != entry.longName)
                continue;
            if (entry.option == OwnOption::help)
                return {CommandLineAnswer::Kind::help, helpText(toolkit), 0};
            return {CommandLineAnswer::Kind::version, "tidora " + std::string(version) + "\n", 0};
        }
        // Qt reads --option as -option.
        const std::size_t dashes = argument.starts_with("--") ? 2 : argument.starts_with('-') ? 1 : 0;
        const std::string_view written = argument.substr(dashes);
        const std::size_t equals = written.find('=');
        const ToolkitOption* option =
            dashes > 0 ? findToolkitOption(toolkit, written.substr(0, equals)) : nullptr;
        if (option == nullptr || (equals != std::string_view::npos && !option->joined))
            return refusal(toolkit, std::string("unknown argument '").append(shown(argument)).append("'"));
        if (equals == std::string_view::npos && option->value && ++i == arguments.size())
            return refusal(toolkit, std::string("'").append(shown(argument)).append("' needs a value"));
    }
    return {};
}

} // namespace tidora
