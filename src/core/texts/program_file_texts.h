// What Windows shows of the program file (its file properties and the task manager), in the
// design's Japanese; the Windows build writes a block of them for every language.
#pragma once

#include <array>
#include <string_view>

namespace tidora {

struct ProgramFileText {
    std::string_view key; // the name in the program's version information
    std::string_view text;
    std::string_view note; // for translators
};

inline constexpr std::array<ProgramFileText, 2> programFileTexts{{
    {"FileDescription", "tidora",
     "What the task manager and the file's properties call the program. Keep \"tidora\" in it."},
    {"ProductName", "tidora", "The product's name in the file's properties. Keep \"tidora\"."},
}};

} // namespace tidora
