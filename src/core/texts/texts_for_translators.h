// Every text of the game a language translates, with a note on where a player meets it: what the
// catalogues' template (po/tidora.pot) lists.
#pragma once

#include <string>
#include <vector>

namespace tidora {

struct TextForTranslators {
    std::string text;
    std::string note;       // where it shows, how much room it has
    bool hasFormat = false; // holds %s or %d, which a translation keeps
};

// In the order a player meets them; each text once (a text shown in two places has both notes).
[[nodiscard]] std::vector<TextForTranslators> everyTranslatableText();

} // namespace tidora
