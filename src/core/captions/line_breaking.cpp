// The line-breaking tables and the search for the longest run that fits.
#include "core/captions/line_breaking.h"

#include "core/captions/utf8_characters.h"

#include <algorithm>

namespace tidora {

namespace {

// Characters a line may not start with (closing marks, punctuation, small kana, the long vowel
// mark), and those it may not end with (opening marks).
constexpr std::u32string_view noLineStart =
    U"、。，．・：；？！ー…‥）」』】〕〉》’”ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!),.:;?]}";
constexpr std::u32string_view noLineEnd = U"（「『【〔〈《‘“([{";

// A letter or digit of a word in a Latin script (accented letters too: a German or French word
// stays whole as an English one does), or an apostrophe within it ("Devil's", "c’mon").
constexpr bool isLatinWordCharacter(char32_t c)
{
    const bool latin1Letter = c >= U'\u00C0' && c <= U'\u00FF' && c != U'\u00D7' && c != U'\u00F7';
    const bool extendedLetter = c >= U'\u0100' && c <= U'\u024F';
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || latin1Letter ||
           extendedLetter || c == U'\'' || c == U'\u2019';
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
        // not; each measurement narrows the two, and the halving ends when they meet.
        std::size_t end = start + 1;
        double endWidth = 0;
        bool endMeasured = false; // whether endWidth is [start, end)'s
        std::size_t over = count + 1;
        const auto measure = [&](std::size_t to) {
            if (to <= end || to >= over)
                return;
            const double measured = advance(run(start, to));
            if (measured <= width) {
                end = to;
                endWidth = measured;
                endMeasured = true;
            } else {
                over = to;
            }
        };
        // Most lines are the whole rest: that is tried first. Where it does not fit, its average
        // character gives a first guess, which with its neighbour settles most lines (every
        // measurement of a real face sets the text again).
        if (end < count) {
            const double rest = advance(run(start, count));
            if (rest <= width) {
                end = count;
                endWidth = rest;
                endMeasured = true;
            } else {
                over = count;
                const double share = std::clamp(width / rest, 0.0, 1.0); // a box of no width: none
                const auto guess =
                    start + static_cast<std::size_t>(static_cast<double>(count - start) * share);
                measure(guess);
                if (end == guess)
                    measure(guess + 1);
                else if (guess > start)
                    measure(guess - 1);
            }
        }
        while (over - end > 1)
            measure((end + over) / 2);
        if (end < count) {
            std::size_t at = end;
            while (at > start && !canBreakBetween(characters[at - 1].code, characters[at].code))
                --at;
            if (at > start && at != end) {
                end = at;
                endMeasured = false;
            } else if (at == start && isLatinWordCharacter(characters[end - 1].code) &&
                       isLatinWordCharacter(characters[end].code)) {
                // No place to break before the overflow, and it falls inside a word: the word stays
                // whole on a line wider than the box, up to where a line may break after it.
                while (end < count && !canBreakBetween(characters[end - 1].code, characters[end].code))
                    ++end;
                endMeasured = false;
            }
            // The spaces after the break go with this line, however wide: they would only start
            // the next one.
            if (end < count && characters[end].code == U' ') {
                while (end < count && characters[end].code == U' ')
                    ++end;
                endMeasured = false;
            }
        }
        // The spaces a line ends with are not shown: it is measured, fitted and centred without
        // them (a line of spaces alone keeps them).
        std::size_t shown = end;
        while (shown > start && characters[shown - 1].code == U' ')
            --shown;
        if (shown == start)
            shown = end;
        else if (shown != end)
            endMeasured = false;
        const std::string_view text = run(start, shown);
        lines.push_back({std::string(text), endMeasured ? endWidth : advance(text)});
        start = end;
    }
    return lines;
}

} // namespace tidora
