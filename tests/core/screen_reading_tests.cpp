// What a screen reader finds and is told as a game goes on: parts, names and announcements.
#include "core/screen_reading.h"
#include "headless_front_end.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tidora {
namespace {

constexpr ControlRef message{Graphic::label3, 0};
constexpr ControlRef taunt{Graphic::label2, 0};
constexpr ControlRef devil{Graphic::de, 0};
constexpr ControlRef sign{Graphic::label1, 0};
constexpr ControlRef panel{Graphic::shape1, 0};
constexpr ControlRef victory{Graphic::vv, 0};
constexpr ControlRef gradeRow{Graphic::ca, 0};

constexpr ControlRef hole(int i)
{
    return {Graphic::bag, i};
}
constexpr ControlRef garbage(int i)
{
    return {Graphic::gomi, i};
}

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
    for (int tick = 0; tick < 30; ++tick)
        game.session.tick(TimerName::timer2);
}

TEST(ScreenReading, PartsInReadingOrderAsTheGameGoesOn)
{
    struct Stage {
        const char* name;
        void (*play)(HeadlessGame&);
        std::vector<ControlRef> parts;
        std::vector<int> holes;
    };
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
             g.session.pressHole(19);
             letTheGarbageFly(g);
         },
         {message, taunt, devil, sign, panel, garbage(0), garbage(1), garbage(2), garbage(3), gradeRow},
         allHoles()},
    };
    HeadlessGame game(fixedDraw(19));
    for (const Stage& stage : stages) {
        stage.play(game);
        EXPECT_EQ(readingOrder(game.session.form()), stage.parts) << stage.name;
        EXPECT_EQ(shownHoles(game.session.form()), stage.holes) << stage.name;
    }

    HeadlessGame won(fixedDraw(19));
    won.session.run([](Form& form) { form.text3.text = "18"; });
    won.session.pressHole(0);
    // The victory picture covers the panel, its sign and its holes.
    EXPECT_EQ(readingOrder(won.session.form()),
              (std::vector<ControlRef>{message, taunt, devil, victory, gradeRow}));
    EXPECT_EQ(shownHoles(won.session.form()), std::vector<int>{});
}

TEST(ScreenReading, NamesReadWhatThePlayerSees)
{
    HeadlessGame game(fixedDraw(19));
    const Form& form = game.session.form();
    EXPECT_EQ(partName(form, sign), "ごみステーション");
    EXPECT_EQ(partName(form, panel), "ごみステーション");
    EXPECT_EQ(partName(form, message), form.label3.caption);
    EXPECT_EQ(partName(form, devil), "ばらまきデビル");
    EXPECT_EQ(partName(form, hole(6)), "穴 7");
    EXPECT_EQ(partName(form, garbage(2)), "ごみ袋");
    EXPECT_FALSE(isRepaired(form, 6));
    game.session.pressHole(6);
    EXPECT_TRUE(isRepaired(form, 6));
    EXPECT_EQ(partName(form, taunt), "決まりだな"); // every draw gives 19
    game.session.pressHole(19);
    EXPECT_EQ(partName(form, gradeRow), "今回の成績は D です");
    EXPECT_TRUE(isRepaired(form, 6)); // the trap repairs nothing and undoes nothing
}

TEST(ScreenReading, AnnouncementsOfASafeClickAndTheTauntGoing)
{
    HeadlessGame game(fixedDraw(19));
    Form before = game.session.form();
    game.session.pressHole(4);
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
    EXPECT_EQ(said.front(), (Announcement{std::nullopt, Change::parts}));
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

} // namespace
} // namespace tidora
