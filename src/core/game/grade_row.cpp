// Choosing and flashing the grade letter.
#include "core/game/grade_row.h"

#include "core/game/state_fields.h"

#include <array>

namespace tidora {

namespace {

// An inclusive range of repair counts and the grade-row index of the letter it earns.
struct GradeRange {
    double low;
    double high;
    int letter;
};

// Index 1 of the grade row is the V.
constexpr int winLetter = 1;
// Bounds are whole counts, inclusive. A count between two ranges, such as 4.5, or above 18 matches
// none. For example, 12 repairs fall in 10..14 and earn index 3, the B.
constexpr std::array<GradeRange, 4> gradeRanges{{
    {0, 4, 5},   // "D"
    {5, 9, 4},   // "C"
    {10, 14, 3}, // "B"
    {15, 18, 2}, // "Ａ"
}};

} // namespace

void flashGradeLetter(Label& letter)
{
    if (letter.foreColor == colours::teal)
        letter.foreColor = colours::red;
    else if (letter.foreColor == colours::red)
        letter.foreColor = colours::teal;
}

std::optional<int> gradeLetterFor(double repairs)
{
    for (const GradeRange& range : gradeRanges) {
        if (repairs >= range.low && repairs <= range.high)
            return range.letter;
    }
    return std::nullopt;
}

// When the count earns no letter, there is no red to show and this gives false.
bool earnedLetterOnRed(const Form& form)
{
    const auto letter = gradeLetterFor(numericValue(form.text3.text));
    return letter && form.ca.at(static_cast<std::size_t>(*letter)).foreColor == colours::red;
}

bool winLetterOnRed(const Form& form)
{
    return form.ca[winLetter].foreColor == colours::red;
}

// Re-reads the count on each tick; when no letter is earned, the tick changes nothing.
void timer4Timer(Form& form)
{
    if (const auto letter = gradeLetterFor(numericValue(form.text3.text)))
        flashGradeLetter(form.ca.at(static_cast<std::size_t>(*letter)));
}

void timer5Timer(Form& form)
{
    flashGradeLetter(form.ca[winLetter]);
}

} // namespace tidora
