// The player's language on Windows: the first of the user's preferred interface languages the game
// has.
#pragma once

#include "core/texts/language.h"

#include <string>
#include <vector>

namespace tidora::win32 {

// The user's preferred interface languages as Windows lists them, best first, as BCP 47 tags
// ("en-US"); empty when Windows cannot say.
[[nodiscard]] std::vector<std::string> preferredInterfaceLanguages();

// The language a new game is played in unless the command line chooses another.
[[nodiscard]] Language playersLanguage();

} // namespace tidora::win32
