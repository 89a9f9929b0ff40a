// What a screen reader finds and is told as a game goes on: parts, names and announcements.
#include "core/screen_reading.h"
#include "headless_front_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace tidora {
namespace {

using namespace parts;

// Builds the list 0, 1, …, bagCount-1, which is what the stages expect shownHoles to give while
// every hole is still on the panel.
std::vector<int> allHoles()
{
    std::vector<int> holes(bagCount);
    for (int i = 0; i < bagCount; ++i)
        holes[static_cast<std::size_t>(i)] = i;
    return holes;
}

// Plays on until the garbage has flown out and rests.
void letTheGarbageFly(HeadlessGame& game)
{
    // Thirty ticks is more than the eighteen the session tests count before every picture stops;
    // the extra ticks after the stop change nothing.
    for (int tick = 0; tick < 30; ++tick)
        game.session.tick(TimerName::timer2);
}

// Checks that the parts come out in the right reading order and the right holes are shown, stage
// by stage, on a single game.
TEST(ScreenReading, PartsInReadingOrderAsTheGameGoesOn)
{
    // Holds one step of the game: the action to play and the parts and holes expected right after
    // it.
    struct Stage {
        const char* name;
        void (*play)(HeadlessGame&);
        std::vector<ControlRef> parts;
        std::vector<int> holes;
    };
    // The stages run in this order on the same game, so each one's play acts on the state the
    // stage before it left.
    const Stage stages[] = {
        {"start", [](HeadlessGame&) {}, {message, devil, sign, panel}, allHoles()},
        {"safe click",
         [](HeadlessGame& g) { g.session.pressHole(3); },
         {message, taunt, devil, sign, panel},
         allHoles()},
        {"taunt gone",
         [](HeadlessGame& g) { g.session.tick(TimerName::timer1); },
         {message, devil, sign, panel},
         allHoles()},
        {"trap",
         [](HeadlessGame& g) {
             // With fixedDraw(19) the trap is hole 19, so this press loses and sends the garbage
             // flying; once it rests, four garbage parts and the grade row join the list.
             g.session.pressHole(19);
             letTheGarbageFly(g);
         },
         {message, taunt, devil, sign, panel, garbage(0), garbage(1), garbage(2), garbage(3), gradeRow},
         allHoles()},
    };
    // One game carries all four stages, so the taunt expected to be gone in "taunt gone" is the
    // one the safe click put up.
    HeadlessGame game(fixedDraw(19));
    for (const Stage& stage : stages) {
        stage.play(game);
        EXPECT_EQ(readingOrder(game.session.form()), stage.parts) << stage.name;
        EXPECT_EQ(shownHoles(game.session.form()), stage.holes) << stage.name;
    }

    HeadlessGame won(fixedDraw(19));
    // Sets the repair count straight to 18 so that one safe press on hole 0 wins, without playing
    // eighteen clicks first.
    won.session.run([](Form& form) { form.text3.text = "18"; });
    won.session.pressHole(0);
    // The victory picture covers the panel, its sign and its holes.
    EXPECT_EQ(readingOrder(won.session.form()),
              (std::vector<ControlRef>{message, taunt, devil, victory, gradeRow}));
    // Once the game is won, shownHoles gives nothing, since the victory picture hides every hole.
    EXPECT_EQ(shownHoles(won.session.form()), std::vector<int>{});
}

TEST(ScreenReading, NamesReadWhatThePlayerSees)
{
    HeadlessGame game(fixedDraw(19));
    const Form& form = game.session.form();
    // The sign and the panel are read under the same name.
    EXPECT_EQ(partName(form, sign), "ごみステーション");
    EXPECT_EQ(partName(form, panel), "ごみステーション");
    // The message's name follows the caption of label3 rather than a fixed text, so it tracks
    // whatever the game writes there.
    EXPECT_EQ(partName(form, message), form.label3.caption);
    EXPECT_EQ(partName(form, devil), "ばらまきデビル");
    EXPECT_EQ(partName(form, hole(6)), "穴 7");
    EXPECT_EQ(partName(form, garbage(2)), "ごみ袋");
    // A hole counts as repaired only after a safe press on it.
    EXPECT_FALSE(isRepaired(form, 6));
    game.session.pressHole(6);
    EXPECT_TRUE(isRepaired(form, 6));
    EXPECT_EQ(partName(form, taunt), "決まりだな"); // every draw gives 19
    game.session.pressHole(19);
    // After one repair the trap gives grade D, just as a count of "0" does in the accessible names
    // test.
    EXPECT_EQ(partName(form, gradeRow), "今回の成績は D です");
    // The hole repaired before the trap keeps its state after the trap.
    EXPECT_TRUE(isRepaired(form, 6)); // the trap repairs nothing and undoes nothing
}

TEST(ScreenReading, AnnouncementsOfASafeClickAndTheTauntGoing)
{
    HeadlessGame game(fixedDraw(19));
    Form before = game.session.form();
    game.session.pressHole(4);
    // The announcements come out in a fixed order: first the general parts change with no part
    // attached, then shown, renamed and repaired for the parts that changed.
    EXPECT_EQ(announcementsBetween(before, game.session.form()),
              (std::vector<Announcement>{{std::nullopt, Change::parts},
                                         {taunt, Change::shown},
                                         {taunt, Change::renamed},
                                         {hole(4), Change::repaired}}));

    before = game.session.form();
    game.session.tick(TimerName::timer1);
    EXPECT_EQ(announcementsBetween(before, game.session.form()),
              (std::vector<Announcement>{{std::nullopt, Change::parts}, {taunt, Change::hidden}}));

    // Nothing the screen reader reads changed: nothing to say.
    before = game.session.form();
    // Moving the focus and arrowing to another hole change nothing that is read, and the timer1
    // tick is no longer asked for, so the list stays empty.
    game.session.setPanelFocus(true);
    game.session.keyPress(Key::right, false);
    game.session.tick(TimerName::timer1);
    EXPECT_EQ(announcementsBetween(before, game.session.form()), std::vector<Announcement>{});
}

TEST(ScreenReading, AnnouncementsOfTheTrapAndOfTheWin)
{
    HeadlessGame lost(fixedDraw(19));
    Form before = lost.session.form();
    lost.session.pressHole(19);
    std::vector<Announcement> expected{{std::nullopt, Change::parts}, {taunt, Change::shown},
                                       {gradeRow, Change::shown},     {message, Change::renamed},
                                       {taunt, Change::renamed},      {gradeRow, Change::renamed}};
    // The trap changes the enabled state of every hole, so there is one enabled announcement for
    // each of the bagCount holes, after the row and text changes.
    for (int i = 0; i < bagCount; ++i)
        expected.push_back({hole(i), Change::enabled});
    EXPECT_EQ(announcementsBetween(before, lost.session.form()), expected);

    HeadlessGame won(fixedDraw(19));
    won.session.run([](Form& form) { form.text3.text = "18"; });
    before = won.session.form();
    won.session.pressHole(0);
    const std::vector<Announcement> said = announcementsBetween(before, won.session.form());
    const auto says = [&said](Announcement a) {
        return std::find(said.begin(), said.end(), a) != said.end();
    };
    // Whatever else changes, the first announcement is always the general parts change.
    EXPECT_EQ(said.front(), (Announcement{std::nullopt, Change::parts}));
    // The panel's own parts change as well, because its holes leave it.
    EXPECT_TRUE(says({panel, Change::parts}));
    for (const Announcement a :
         {Announcement{panel, Change::hidden}, Announcement{sign, Change::hidden},
          Announcement{victory, Change::shown}, Announcement{message, Change::renamed},
          Announcement{devil, Change::renamed}, Announcement{taunt, Change::renamed},
          Announcement{gradeRow, Change::renamed}, Announcement{hole(0), Change::hidden},
          Announcement{hole(19), Change::hidden}})
        EXPECT_TRUE(says(a)) << static_cast<int>(a.part->graphic) << " " << static_cast<int>(a.change);
    // The holes that went are not said to change state.
    EXPECT_FALSE(says({hole(0), Change::repaired}));
}

// Checks that each control maps to a part and that each part has a fixed id; several controls can
// share one part.
TEST(ScreenReading, EachControlBelongsToAPartThatKeepsItsId)
{
    const struct {
        ControlRef control;
        ControlRef part;
        const char* id;
    } cases[] = {
        {{Graphic::label3, 0}, message, "message"},
        {{Graphic::label2, 0}, taunt, "taunt"},
        {{Graphic::de, 0}, devil, "devil"},
        {{Graphic::de, 1}, beatenDevil, "beaten-devil"},
        {{Graphic::label1, 0}, sign, "sign"},
        {{Graphic::shape1, 0}, panel, "panel"},
        {{Graphic::vv, 0}, victory, "victory"},
        {{Graphic::gomi, 2}, garbage(2), "garbage-2"},
        {{Graphic::ca, 0}, gradeRow, "grade"},
        {{Graphic::ca, 3}, gradeRow, "grade"}, // a letter belongs to the row
        {{Graphic::ca, 6}, gradeRow, "grade"},
        {{Graphic::bag, 0}, hole(0), "hole-0"}, // a hole is its own part
        {{Graphic::bag, 19}, hole(19), "hole-19"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(partOf(c.control), c.part) << c.id;
        // The id is taken from the part that partOf returns, so all grade letters give "grade".
        EXPECT_EQ(partId(partOf(c.control)), c.id);
    }
}

TEST(ScreenReading, GradeRowLiesFromItsFirstLetterToItsLast)
{
    HeadlessGame game(fixedDraw(19));
    game.session.pressHole(19);
    const Form& form = game.session.form();
    // The row's box is the union of its letters' boxes: left from ca[0], right from ca[6], and top
    // and bottom both from ca[1].
    const Box row = partBox(form, gradeRow);
    EXPECT_EQ(row.left, form.ca[0].box.left);
    EXPECT_EQ(row.left + row.width, form.ca[6].box.left + form.ca[6].box.width);
    EXPECT_EQ(row.top, form.ca[1].box.top); // the tall V reaches highest and lowest
    EXPECT_EQ(row.top + row.height, form.ca[1].box.top + form.ca[1].box.height);
    // A hole's part box is exactly the box of its bag control.
    EXPECT_EQ(partBox(form, hole(4)), form.bag[4].box);
}

TEST(ScreenReading, PartAtAPointIsTheTopmostPartTheScreenReaderFinds)
{
    // Gives the middle point of a box, as an (x, y) pair.
    const auto centre = [](const Box& box) {
        return std::pair{box.left + box.width / 2, box.top + box.height / 2};
    };
    struct Case {
        const char* what;
        std::pair<double, double> at;
        std::optional<ControlRef> part;
    };

    HeadlessGame game(fixedDraw(19));
    const Form& form = game.session.form();
    // Hidden parts catch no point, so the spots where the taunt line and the grade row's last
    // letter would be give nothing at the start.
    const Case atStart[] = {
        {"the message", centre(form.label3.box), message},
        {"the sign, over the panel", centre(form.label1.box), sign},
        {"a hole, over the panel", centre(form.bag[0].box), hole(0)},
        {"the panel between holes", {4200, 7800}, panel},
        {"the devil", centre(form.de[0].box), devil},
        {"plain background", {100, 100}, std::nullopt},
        {"where the hidden taunt line would be", {200, 4500}, std::nullopt},
        {"where the hidden grade row's last letter would be", centre(form.ca[6].box), std::nullopt},
        {"outside the window", {-10, 900}, std::nullopt},
    };
    for (const Case& c : atStart)
        EXPECT_EQ(partAt(form, c.at.first, c.at.second), c.part) << "start: " << c.what;

    game.session.pressHole(3);
    // The same point that gave nothing at the start now finds the taunt, because the safe press
    // showed it.
    EXPECT_EQ(partAt(form, 200, 4500), taunt) << "the taunt line shown";

    game.session.pressHole(19);
    letTheGarbageFly(game);
    // Takes the midpoint between ca[0]'s right edge and ca[1]'s left edge; the assert makes sure
    // that point lies in real space between the two labels.
    const double gap = (form.ca[0].box.left + form.ca[0].box.width + form.ca[1].box.left) / 2;
    ASSERT_LT(form.ca[0].box.left + form.ca[0].box.width, gap);
    // After the trap, points inside the row's box still find gradeRow even where no label lies, a
    // disabled hole is still found, and garbage lying under the message gives the message, which
    // is on top.
    const Case afterTheTrap[] = {
        {"the grade row's last letter", centre(form.ca[6].box), gradeRow},
        {"the gap between the row's first two labels", {gap, form.ca[0].box.top + 15}, gradeRow},
        {"above the lead-in, beside the tall V",
         {form.ca[0].box.left + 15, form.ca[1].box.top + 15},
         gradeRow},
        {"a hole the trap disabled", centre(form.bag[0].box), hole(0)},
        {"garbage that flew out", centre(form.gomi[2].box), garbage(2)},
        {"garbage that flew under the message", centre(form.gomi[0].box), message},
    };
    for (const Case& c : afterTheTrap)
        EXPECT_EQ(partAt(form, c.at.first, c.at.second), c.part) << "after the trap: " << c.what;

    HeadlessGame won(fixedDraw(19));
    won.session.run([](Form& f) { f.text3.text = "18"; });
    won.session.pressHole(0);
    const Form& end = won.session.form();
    // The victory picture covers the panel with its sign and holes.
    EXPECT_EQ(partAt(end, centre(end.bag[5].box).first, centre(end.bag[5].box).second), victory);
    EXPECT_EQ(partAt(end, centre(end.label1.box).first, centre(end.label1.box).second), victory);
}

} // namespace
} // namespace tidora
