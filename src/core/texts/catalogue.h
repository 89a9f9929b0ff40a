// A translation catalogue as the build compiles it from a language's .po file: pairs of texts.
#pragma once

#include <span>
#include <string_view>

namespace tidora {

// One text of the game and what a language says for it. The originals are the design's Japanese
// (and, for the command line, which the design never had, the English it has always printed).
struct Translation {
    std::string_view original;
    std::string_view translated;
};

struct Catalogue {
    // The language's name as gettext names its catalogue: "en", "pt_BR", "sr@latin".
    std::string_view code;
    // Sorted by original, byte by byte.
    std::span<const Translation> translations;
};

// Every catalogue compiled into the game (po/*.po), in the order of their codes. Written by the
// build (tools/compile_catalogues.py).
[[nodiscard]] std::span<const Catalogue> compiledCatalogues();

} // namespace tidora
