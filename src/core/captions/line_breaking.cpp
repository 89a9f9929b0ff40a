// The line-breaking tables and the search for the longest run that fits.
#include "core/captions/line_breaking.h"

#include "core/captions/utf8_characters.h"

#include <optional>

namespace tidora {

namespace {

// Characters a line may not start with (closing marks, punctuation, small kana, the long vowel
// mark), and those it may not end with (opening marks).
constexpr std::u32string_view noLineStart =
    U"、。，．・：；？！ー…‥）」』】〕〉》’”ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!),.:;?]}";
constexpr std::u32string_view noLineEnd = U"（「『【〔〈《‘“([{";

constexpr bool isLatinWordCharacter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}

} // namespace

bool canBreakBetween(char32_t before, char32_t after)
{
    if (noLineStart.find(after) != std::u32string_view::npos ||
        noLineEnd.find(before) != std::u32string_view::npos)
        return false;
    return !(isLatinWordCharacter(before) && isLatinWordCharacter(after));
}

std::vector<BrokenLine> breakLines(std::string_view caption, double width, const RunAdvance& advance)
{
    const std::vector<Utf8Character> characters = charactersOf(caption);
    const std::size_t count = characters.size();
    // The bytes of the characters [from, to).
    const auto run = [&](std::size_t from, std::size_t to) {
        const std::size_t begin = characters[from].offset;
        const std::size_t end = to < count ? characters[to].offset : caption.size();
        return caption.substr(begin, end - begin);
    };

    std::vector<BrokenLine> lines;
    std::size_t start = 0;
    while (start < count) {
        // [start, end) fits (one character is taken whether it fits or not), [start, over) does
        // not. Most lines are the whole rest: that is tried first.
        std::size_t end = start + 1;
        std::optional<double> endWidth;
        std::size_t over = count + 1;
        if (end < count) {
            const double rest = advance(run(start, count));
            if (rest <= width) {
                end = count;
                endWidth = rest;
            } else {
                over = count;
            }
        }
        while (over - end > 1) {
            const std::size_t middle = (end + over) / 2;
            const double measured = advance(run(start, middle));
            if (measured <= width) {
                end = middle;
                endWidth = measured;
            } else {
                over = middle;
            }
        }
        if (end < count) {
            std::size_t at = end;
            while (at > start && !canBreakBetween(characters[at - 1].code, characters[at].code))
                --at;
            if (at > start && at != end) {
                end = at;
                endWidth.reset();
            }
        }
        const std::string_view text = run(start, end);
        lines.push_back({std::string(text), endWidth ? *endWidth : advance(text)});
        start = end;
    }
    return lines;
}

} // namespace tidora
