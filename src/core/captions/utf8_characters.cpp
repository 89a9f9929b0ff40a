// Decoding captions into characters.
#include "core/captions/utf8_characters.h"

#include <algorithm>

namespace tidora {

namespace {

// Each byte that starts no valid sequence becomes this character on its own.
constexpr char32_t replacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The character starting at a byte, and how many bytes it takes.
Utf8Character decodeAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    char32_t code = lead;
    char32_t least = 0;
    // Leads 0xF5–0xFF fall into the three-byte branch but are caught just below. Leads 0x80–0xC1
    // (continuations, overlong-only leads) are rejected here.
    if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else if (lead >= 0xE0) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0x80) {
        return {replacement, at, 1};
    }
    // A sequence cut off by the text's end yields a replacement for its lead only, and decoding
    // resumes at the next byte.
    if (lead >= 0xF5 || at + length > text.size())
        return {replacement, at, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        // Only the lead is consumed, so the offending byte is decoded afresh as a start.
        if (!isContinuation(byte))
            return {replacement, at, 1};
        code = (code << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode's end name no character.
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return {replacement, at, 1};
    return {code, at, length};
}

} // namespace

// The lengths add up to the text's size, so every byte lies in exactly one character.
std::vector<Utf8Character> charactersOf(std::string_view text)
{
    std::vector<Utf8Character> characters;
    for (std::size_t at = 0; at < text.size();) {
        characters.push_back(decodeAt(text, at));
        at += characters.back().length;
    }
    return characters;
}

std::string distinctCharacters(std::string_view text)
{
    std::vector<Utf8Character> characters = charactersOf(text);
    std::sort(characters.begin(), characters.end(),
              [](const Utf8Character& a, const Utf8Character& b) { return a.code < b.code; });
    std::string distinct;
    // The first flag is needed because last starts at 0, which is itself a character (U+0000). For
    // example, "abca" gives "abc".
    char32_t last = 0;
    bool first = true;
    for (const Utf8Character& c : characters) {
        if (!first && c.code == last)
            continue;
        // The original bytes are kept. Repeated invalid bytes all decode to U+FFFD, so only one of
        // them survives.
        distinct.append(text.substr(c.offset, c.length));
        last = c.code;
        first = false;
    }
    return distinct;
}

} // namespace tidora
