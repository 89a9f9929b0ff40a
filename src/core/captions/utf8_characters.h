// The characters of a UTF-8 caption, one code point each, where captions are cut and compared.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tidora {

// One character of a text: the code point and where its bytes lie. A byte that starts no valid
// sequence is a character of its own (U+FFFD), so no text is ever cut inside a sequence.
struct Utf8Character {
    char32_t code = 0;
    std::size_t offset = 0;
    std::size_t length = 0;
};

[[nodiscard]] std::vector<Utf8Character> charactersOf(std::string_view text);

// Every character of a text once, in code point order (UTF-8).
[[nodiscard]] std::string distinctCharacters(std::string_view text);

} // namespace tidora
