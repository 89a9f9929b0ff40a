// The language a window's texts are in: the design's Japanese, or one of the compiled catalogues.
#pragma once

#include "core/texts/catalogue.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tidora {

class Language {
  public:
    // The design's Japanese: every text as the design wrote it.
    constexpr Language() = default;
    explicit constexpr Language(const Catalogue& catalogue) : catalogue_(&catalogue) {}

    // "ja" for the design's Japanese, else the catalogue's code.
    [[nodiscard]] std::string_view code() const;
    [[nodiscard]] bool isDesign() const { return catalogue_ == nullptr; }

    // What this language says for one of the game's texts: the catalogue's translation, or the text
    // itself where there is none (the design's Japanese; a grade letter, which no language changes).
    [[nodiscard]] std::string_view translate(std::string_view text) const;

    bool operator==(const Language&) const = default;

  private:
    const Catalogue* catalogue_ = nullptr;
};

// Japanese first, then every compiled catalogue.
[[nodiscard]] std::vector<Language> everyLanguage();

// The language of that code exactly ("ja", "en"), if the game has it.
[[nodiscard]] std::optional<Language> languageCoded(std::string_view code);

// The codes of every language, joined: "ja, en".
[[nodiscard]] std::string languageCodes(std::string_view separator);

// A translated text with its %s or %d directives filled in by the values in order, or by number
// where a translation reorders them (%2$s). A directive with no value, and any other use of %,
// is left as written; %% is one %.
[[nodiscard]] std::string filledIn(std::string_view format, std::initializer_list<std::string_view> values);

} // namespace tidora
