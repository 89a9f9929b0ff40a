// The options the game answers itself before Qt starts: --help and --version.
#pragma once

#include <optional>

namespace tidora {

// When an argument is --help or --version, prints the answer on standard output and returns the
// exit status (0, or 1 when the answer could not be written); otherwise returns nothing and every
// argument is left to Qt. Call it before the application object exists: it needs no display.
std::optional<int> answerOwnOptions(int argc, char* argv[]);

} // namespace tidora
