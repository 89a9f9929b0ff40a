// The grade row: which letter flashes, how it flashes, and what never changes.
#include "core/design.h"
#include "core/game/bag_click.h"
#include "core/game/form_load.h"
#include "core/game/grade_row.h"
#include "scripted_draw.h"

#include <gtest/gtest.h>

namespace tidora {
namespace {

// The colours of the grade row after a number of ticks of one timer.
std::array<Colour, 7> rowAfter(Form form, void (*tick)(Form&), int ticks)
{
    // The form arrives by value, so every call ticks a fresh copy: the 1, 2 and 3 tick checks
    // below are three separate runs from the same start, not one run looked at three times.
    for (int i = 0; i < ticks; ++i)
        tick(form);
    std::array<Colour, 7> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = form.ca[i].foreColor;
    return colours;
}

// The row at rest: blue at both ends and teal for the five letters between. Each expectation below
// is this row with at most one entry replaced.
constexpr std::array<Colour, 7> designRow{colours::blue, colours::teal, colours::teal, colours::teal,
                                          colours::teal, colours::teal, colours::blue};

std::array<Colour, 7> withLetter(int letter, Colour colour)
{
    auto row = designRow;
    // Only indexes 0..6 come here; a case of -1 is handled by its test before this is called.
    row[static_cast<std::size_t>(letter)] = colour;
    return row;
}

TEST(GradeRow, TrapFlashesTheLetterTheRepairsEarned)
{
    struct Case {
        const char* repairs;
        int letter; // -1: nothing flashes
    };
    // The bands, read off the table: 0–4 repairs flash index 5, 5–9 index 4, 10–14 index 3 and
    // 15–18 index 2. For example, "10" gives 3. Counts past 18, negative or fractional counts
    // flash nothing.
    const Case cases[] = {{"0", 5},  {"4", 5},  {"5", 4},   {"9", 4},   {"10", 3},   {"14", 3},
                          {"15", 2}, {"18", 2}, {"19", -1}, {"-1", -1}, {"4.5", -1}, {"100", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repairs);
        Form form = designForm();
        form.text3.text = c.repairs;
        if (c.letter < 0) {
            EXPECT_EQ(rowAfter(form, timer4Timer, 1), designRow);
            continue;
        }
        // An odd number of ticks leaves the chosen letter red and an even number gives back the
        // design row, so each tick toggles the letter.
        EXPECT_EQ(rowAfter(form, timer4Timer, 1), withLetter(c.letter, colours::red));
        EXPECT_EQ(rowAfter(form, timer4Timer, 2), designRow);
        EXPECT_EQ(rowAfter(form, timer4Timer, 3), withLetter(c.letter, colours::red));
    }
}

TEST(GradeRow, WinFlashesOnlyV)
{
    Form form = designForm();
    form.text3.text = "18";
    // The win timer lights index 1, whatever the repair count.
    EXPECT_EQ(rowAfter(form, timer5Timer, 1), withLetter(1, colours::red));
    EXPECT_EQ(rowAfter(form, timer5Timer, 2), designRow);
}

TEST(GradeRow, LetterOfAThirdColourNeverChanges)
{
    // Only the flash colours swap. A pink letter and a blue one, the colour of the row's end
    // letters, both come back unchanged.
    Label letter = designForm().ca[3];
    letter.foreColor = colours::pink;
    flashGradeLetter(letter);
    EXPECT_EQ(letter.foreColor, colours::pink);
    letter.foreColor = colours::blue;
    flashGradeLetter(letter);
    EXPECT_EQ(letter.foreColor, colours::blue);
}

TEST(GradeRow, ChoiceIsMadeAfreshAtEveryTick)
{
    Form form = designForm();
    form.text3.text = "4";
    timer4Timer(form);
    EXPECT_EQ(form.ca[5].foreColor, colours::red);
    form.text3.text = "5";
    // This second tick works from the new count "5" and lights index 4. Index 5 stays red from the
    // first tick because a tick touches only the letter it picks.
    timer4Timer(form);
    EXPECT_EQ(form.ca[4].foreColor, colours::red);
    EXPECT_EQ(form.ca[5].foreColor, colours::red);
}

TEST(GradeRow, TrapAfterSafePicksShowsTheRowAndStartsOnlyTimer4)
{
    Form form = designForm();
    // formLoad makes one draw, scripted as 3. The seven zeros are for the clicks that follow; a
    // click that drew more than that would throw "unexpected draw".
    formLoad(form, ScriptedDraw{3}.function());
    ScriptedDraw draw{0, 0, 0, 0, 0, 0, 0};
    for (const int hole : {0, 1, 2, 4, 5, 6})
        bagClick(form, hole, draw.function());
    bagClick(form, 3, draw.function());
    for (const Label& grade : form.ca)
        EXPECT_TRUE(grade.visible);
    EXPECT_TRUE(form.timer4.enabled);
    EXPECT_FALSE(form.timer5.enabled);
    // Six safe picks fall in the 5–9 band, so index 4 flashes.
    EXPECT_EQ(rowAfter(form, timer4Timer, 1), withLetter(4, colours::red)); // six repairs: "C"
}

} // namespace
} // namespace tidora
