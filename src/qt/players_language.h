// The player's language on the desktop, from the environment as gettext reads it.
#pragma once

#include "core/texts/language.h"

namespace tidora {

// The first language of LANGUAGE (unless the locale is C or POSIX), LC_ALL, LC_MESSAGES or LANG
// that the game has, else the design's Japanese.
[[nodiscard]] Language playersLanguage();

} // namespace tidora
