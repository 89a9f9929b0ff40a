// Where a caption's lines break: between Japanese characters but by two tables, Latin words whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tidora {

// Whether a line may end between these two characters.
[[nodiscard]] bool canBreakBetween(char32_t before, char32_t after);

struct BrokenLine {
    std::string text; // UTF-8
    double width = 0; // its advance, as measured
    bool operator==(const BrokenLine&) const = default;
};

// The advance of a run of the caption set on one line.
using RunAdvance = std::function<double(std::string_view run)>;

// Splits a caption into lines no wider than the width, each as long as it can be. The longest run
// that fits is found by halving (a run's advance grows with every character added), from a first
// guess at the rest's average character width; the line then ends at the last place before it
// where a line may break. A Latin word is never broken: one wider than the box has a line of its
// own, wider than the box. The spaces after a line's last word end that line, past the box if need
// be, so that no line starts with one; they are not part of its text or width (a line of spaces
// alone keeps them). Any other run with no such place (marks that may start no line) breaks where
// it overflows, and a line holds one character at least, however narrow the box.
[[nodiscard]] std::vector<BrokenLine> breakLines(std::string_view caption, double width,
                                                 const RunAdvance& advance);

} // namespace tidora
