// The command line, read before Qt starts: the game's own options answered, Qt's let through,
// anything else refused.
#pragma once

#include <optional>

namespace tidora {

// Reads the arguments in order. At -h or --help, -v or --version, prints the answer on standard
// output and returns the exit status (0, or 1 when the answer could not be written). At an
// argument that is neither one of these nor one of Qt's own options with its value (a file name,
// a mistyped option), prints one usage line on standard error and returns 2. Otherwise returns
// nothing and every argument is left to Qt. Call it before the application object exists: it
// needs no display.
std::optional<int> answerOwnOptions(int argc, char* argv[]);

} // namespace tidora
