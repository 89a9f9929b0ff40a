// Which language the player reads: the first of their languages the game has, else the design's
// Japanese.
#pragma once

#include "core/texts/catalogue.h"
#include "core/texts/language.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tidora {

// The language a preference names, if the game has it: Japanese for any Japanese one and for the C
// and POSIX locales (the untranslated texts), a catalogue where one answers. A preference is one
// language as a POSIX locale name ("en_US.UTF-8", "en_GB@euro", "C") or a BCP 47 tag ("en-GB", as
// browsers and Windows give them); a catalogue is looked for as gettext does, the most precise name
// first: en_GB@euro, en_GB, en@euro, en. The catalogues are the game's unless given.
[[nodiscard]] std::optional<Language>
languageFor(std::string_view preference, std::span<const Catalogue> catalogues = compiledCatalogues());

// The player's language from their preferences, best first. Each may also be a gettext LANGUAGE
// list ("de:en"), read in its order. Japanese when none is one the game has.
[[nodiscard]] Language chooseLanguage(const std::vector<std::string>& preferences,
                                      std::span<const Catalogue> catalogues = compiledCatalogues());

// The player's preferences on a POSIX system, in gettext's order: the LANGUAGE list, then the
// locale of messages (LC_ALL, else LC_MESSAGES, else LANG; C when none is set). LANGUAGE counts
// only when that locale is not C or POSIX, as gettext has it. Unset variables are empty.
[[nodiscard]] std::vector<std::string> posixPreferences(std::string_view language, std::string_view lcAll,
                                                        std::string_view lcMessages, std::string_view lang);

} // namespace tidora
