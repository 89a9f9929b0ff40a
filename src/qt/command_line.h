// The command line, read before Qt starts: the game's own options answered, Qt's let through,
// anything else refused.
#pragma once

#include "core/texts/language.h"

#include <optional>

namespace tidora {

// What the game does after reading its command line: end with a status, or play in a language.
struct CommandLineOutcome {
    std::optional<int> exitStatus;
    Language language;
};

// Reads the arguments in order, the player's language (from the environment) chosen until
// --lang chooses another. At -h or --help, -v or --version, prints the answer on standard output
// and gives the exit status (0, or 1 when the answer could not be written). At an argument that is
// none of these, not --lang with a language the game has, and not one of Qt's own options with its
// value (a file name, a mistyped option), prints one usage line on standard error and gives 2.
// Otherwise gives the language to play in, and every argument is left to Qt. Call it before the
// application object exists: it needs no display.
[[nodiscard]] CommandLineOutcome answerOwnOptions(int argc, char* argv[], Language playersLanguage);

} // namespace tidora
