// The session between a front end and the rules: clicks, repaints, timers, window effects, keys.
#include "core/design.h"
#include "core/game/bag_click.h"
#include "headless_front_end.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tidora {
namespace {

std::pair<double, double> centreOf(const Box& box)
{
    return {box.left + box.width / 2, box.top + box.height / 2};
}

void clickAt(Session& session, double x, double y)
{
    session.pointerPress(x, y, PointerButton::left);
    session.pointerRelease(x, y, PointerButton::left);
}

void clickHole(Session& session, int k)
{
    const auto [x, y] = centreOf(session.form().bag.at(static_cast<std::size_t>(k)).box);
    clickAt(session, x, y);
}

bool sameBoxes(std::vector<Box> a, std::vector<Box> b)
{
    const auto order = [](const Box& l, const Box& r) {
        return std::tie(l.left, l.top, l.width, l.height) < std::tie(r.left, r.top, r.width, r.height);
    };
    std::sort(a.begin(), a.end(), order);
    std::sort(b.begin(), b.end(), order);
    a.erase(std::unique(a.begin(), a.end()), a.end());
    b.erase(std::unique(b.begin(), b.end()), b.end());
    return a == b;
}

TEST(Session, StartShowsAFreshWindowWithItsTrapAndNoTimer)
{
    HeadlessGame game(fixedDraw(7));
    EXPECT_EQ(game.frontEnd.calls, std::vector<std::string>{"show"});
    ASSERT_TRUE(game.session.hasWindow());
    EXPECT_EQ(game.session.form().text1.text, "7");
    EXPECT_EQ(game.frontEnd.running, (std::array<int, timerCount>{}));
    // The sign takes the size of its caption on one line; the hidden grade row is not measured yet.
    EXPECT_EQ(game.session.form().label1.box.width, 8 * 27 * 15);
    EXPECT_EQ(game.session.form().label1.box.height, 27 * 15);
    EXPECT_EQ(game.session.form().ca[0].box, designForm().ca[0].box);
    EXPECT_EQ(game.frontEnd.measurements, 1);
}

TEST(Session, PaintListLeavesOutTheGarbageUnderThePanel)
{
    HeadlessGame game;
    const std::vector<ControlRef> list = game.session.paintList();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), (ControlRef{Graphic::shape1, 0}));
    EXPECT_EQ(list.back(), (ControlRef{Graphic::label3, 0}));
    for (const ControlRef ref : list) {
        EXPECT_NE(ref.graphic, Graphic::gomi);
        EXPECT_TRUE(isVisible(game.session.form(), ref));
    }
    // Hidden ones are not listed; bottom to top follows the stacking order.
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](ControlRef r) { return r.graphic == Graphic::bag; }),
              20);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](ControlRef r) { return r.graphic == Graphic::ca; }),
              0);
    const auto at = [&list](ControlRef r) { return std::find(list.begin(), list.end(), r) - list.begin(); };
    EXPECT_LT(at({Graphic::bag, 0}), at({Graphic::bag, 19}));
    EXPECT_LT(at({Graphic::label1, 0}), at({Graphic::de, 0}));
}

TEST(Session, ClicksReachOnlyEnabledHoles)
{
    HeadlessGame game(fixedDraw(19));
    Session& session = game.session;
    // The panel between holes, the sign, the devil, the message and the bare window swallow clicks.
    for (const auto& [x, y] :
         {std::pair{4350.0, 3000.0}, {5400.0, 2190.0}, {1800.0, 5250.0}, {4500.0, 600.0}, {75.0, 75.0}}) {
        clickAt(session, x, y);
        EXPECT_EQ(session.form().text2.text, "Text2") << x << "," << y;
    }
    clickHole(session, 4);
    EXPECT_EQ(session.form().text2.text, "4");
    EXPECT_EQ(session.form().text3.text, "1");

    // A press on one hole released over another is no click, nor is one with another button.
    const auto [x5, y5] = centreOf(session.form().bag[5].box);
    const auto [x6, y6] = centreOf(session.form().bag[6].box);
    session.pointerPress(x5, y5, PointerButton::left);
    session.pointerRelease(x6, y6, PointerButton::left);
    session.pointerPress(x5, y5, PointerButton::other);
    session.pointerRelease(x5, y5, PointerButton::other);
    session.pointerPress(x5, y5, PointerButton::left);
    session.pointerRelease(x5, y5, PointerButton::other);
    session.pointerRelease(x5, y5, PointerButton::left); // the press was used up
    EXPECT_EQ(session.form().text3.text, "1");

    // The trap, then no hole answers.
    clickHole(session, 19);
    EXPECT_EQ(session.form().shape1.backColor, colours::red);
    clickHole(session, 0);
    EXPECT_EQ(session.form().text2.text, "19");
}

TEST(Session, RepaintsOnlyWhatChanged)
{
    HeadlessGame game(fixedDraw(7));
    Session& session = game.session;
    HeadlessFrontEnd& frontEnd = game.frontEnd;
    clickHole(session, 7); // the trap

    frontEnd.repainted.clear();
    const Form before = session.form();
    session.tick(TimerName::timer2);
    std::vector<Box> expected;
    for (std::size_t i = 0; i < 4; ++i) {
        expected.push_back(before.gomi[i].box);
        expected.push_back(session.form().gomi[i].box);
    }
    EXPECT_TRUE(sameBoxes(frontEnd.repainted, expected));

    for (int tick = 0; tick < 20; ++tick)
        session.tick(TimerName::timer2);
    frontEnd.repainted.clear();
    session.run([](Form& form) { timer2Timer(form); }); // every picture has stopped: nothing changes
    EXPECT_TRUE(frontEnd.repainted.empty());

    session.tick(TimerName::timer3); // the panel flash repaints the panel's box
    EXPECT_TRUE(sameBoxes(frontEnd.repainted, {session.form().shape1.box}));

    // A safe pick repaints the hole and the taunt line; its tick the taunt line again.
    HeadlessGame other(fixedDraw(19));
    other.frontEnd.repainted.clear();
    clickHole(other.session, 3);
    EXPECT_TRUE(sameBoxes(other.frontEnd.repainted,
                          {other.session.form().bag[3].box, other.session.form().label2.box}));
    other.frontEnd.repainted.clear();
    other.session.tick(TimerName::timer1);
    EXPECT_TRUE(sameBoxes(other.frontEnd.repainted, {other.session.form().label2.box}));
}

TEST(Session, TimersRunWhileTheirEffectsCanChangeSomething)
{
    HeadlessGame game(fixedDraw(7));
    Session& session = game.session;
    HeadlessFrontEnd& frontEnd = game.frontEnd;

    clickHole(session, 3); // a safe pick
    EXPECT_EQ(frontEnd.running, (std::array<int, timerCount>{500, 0, 0, 0, 0}));
    session.tick(TimerName::timer1);
    EXPECT_FALSE(session.form().label2.visible);
    EXPECT_EQ(frontEnd.running, (std::array<int, timerCount>{}));
    session.tick(TimerName::timer1); // a tick that is no longer asked for changes nothing
    EXPECT_FALSE(session.form().timer1.enabled);

    clickHole(session, 3);
    clickHole(session, 7); // the trap, within the taunt's half second
    EXPECT_EQ(frontEnd.running, (std::array<int, timerCount>{500, 50, 500, 500, 0}));

    // The fly-out runs until every picture has stopped, then sleeps while its timer stays enabled.
    int ticks = 0;
    while (frontEnd.runs(TimerName::timer2) && ticks < 100) {
        session.tick(TimerName::timer2);
        ++ticks;
    }
    EXPECT_EQ(ticks, 18);
    EXPECT_TRUE(session.form().timer2.enabled);
    EXPECT_EQ(session.form().gomi[2].box.top, 8520);

    // A taller window wakes it: the lower pictures fly on to the new bottom edge, then it sleeps.
    session.setClientSize(13425, 10155 + 15 * 100);
    EXPECT_TRUE(frontEnd.runs(TimerName::timer2));
    ticks = 0;
    while (frontEnd.runs(TimerName::timer2) && ticks < 100) {
        session.tick(TimerName::timer2);
        ++ticks;
    }
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(session.form().gomi[3].box.top, 8520 + 8 * 180);
    EXPECT_EQ(session.form().gomi[0].box.top, 0);
    // A shorter one does not: nothing flies back.
    session.setClientSize(13425, 9000);
    EXPECT_FALSE(frontEnd.runs(TimerName::timer2));
    EXPECT_TRUE(frontEnd.runs(TimerName::timer3));
}

TEST(Session, GradeRowIsMeasuredWhenShown)
{
    HeadlessGame game(fixedDraw(19));
    game.session.run([](Form& form) { form.text3.text = "18"; });
    clickHole(game.session, 0); // the win
    const Form& form = game.session.form();
    EXPECT_TRUE(form.ca[1].visible);
    EXPECT_EQ(form.ca[1].box.left, 6360);
    EXPECT_EQ(form.ca[1].box.height, 48 * 15);
    EXPECT_EQ(form.ca[6].box.width, 2 * 24 * 15);
    EXPECT_EQ(game.frontEnd.running, (std::array<int, timerCount>{0, 0, 0, 0, 500}));
}

TEST(Session, ButtonsUnloadShowAndOpen)
{
    HeadlessGame game(fixedDraw(7));
    Session& session = game.session;
    HeadlessFrontEnd& frontEnd = game.frontEnd;
    const Form fresh = session.form();
    clickHole(session, 7);
    ASSERT_TRUE(frontEnd.runs(TimerName::timer2));

    frontEnd.calls.clear();
    session.pressButton(ButtonName::command3); // "HP": the address, nothing else
    session.pressButton(ButtonName::command3);
    EXPECT_EQ(frontEnd.calls, (std::vector<std::string>{"home/index.html", "home/index.html"}));
    EXPECT_TRUE(frontEnd.runs(TimerName::timer3));

    frontEnd.calls.clear();
    session.pressButton(ButtonName::command1); // "もう一度": every timer stops, a fresh window
    EXPECT_EQ(frontEnd.calls, (std::vector<std::string>{"unload", "show"}));
    EXPECT_EQ(frontEnd.running, (std::array<int, timerCount>{}));
    EXPECT_EQ(session.form(), fresh);

    frontEnd.calls.clear();
    session.pressButton(ButtonName::command2); // "おわり": no window left, the program ends
    EXPECT_EQ(frontEnd.calls, (std::vector<std::string>{"unload", "quit"}));
    EXPECT_FALSE(session.hasWindow());
    EXPECT_TRUE(session.paintList().empty());
    // Nothing reaches a window that is gone.
    session.tick(TimerName::timer3);
    clickAt(session, 4700, 3400);
    session.pressButton(ButtonName::command1);
    EXPECT_EQ(frontEnd.calls, (std::vector<std::string>{"unload", "quit"}));
}

TEST(Session, ClosingTheWindowEndsTheProgram)
{
    HeadlessGame game(fixedDraw(7));
    clickHole(game.session, 7);
    game.frontEnd.calls.clear();
    game.session.closeWindow();
    EXPECT_EQ(game.frontEnd.calls, (std::vector<std::string>{"unload", "quit"}));
    EXPECT_EQ(game.frontEnd.running, (std::array<int, timerCount>{}));
}

TEST(Keyboard, ThePanelTakesKeysOnlyWithTheFocus)
{
    HeadlessGame game(fixedDraw(19));
    Session& session = game.session;
    EXPECT_TRUE(session.panelInFocusChain());
    EXPECT_FALSE(session.keyPress(Key::space, false));
    EXPECT_EQ(session.focusRing(), std::nullopt);
    EXPECT_EQ(session.form().text2.text, "Text2");

    game.frontEnd.repainted.clear();
    session.setPanelFocus(true);
    const Box hole0 = session.form().bag[0].box;
    const Box ring{hole0.left - 60, hole0.top - 60, hole0.width + 120, hole0.height + 120};
    EXPECT_EQ(session.focusRing(), ring);
    EXPECT_TRUE(sameBoxes(game.frontEnd.repainted, {ring}));

    // Space clicks the hole as the mouse would: the same rules, the same draws.
    EXPECT_TRUE(session.keyPress(Key::space, false));
    EXPECT_EQ(session.form().text2.text, "0");
    EXPECT_EQ(session.form().text3.text, "1");
    EXPECT_EQ(session.form().label2.caption, "決まりだな");
    // A held key repeats: no further repair.
    EXPECT_TRUE(session.keyPress(Key::space, true));
    EXPECT_TRUE(session.keyPress(Key::enter, true));
    EXPECT_EQ(session.form().text3.text, "1");
    EXPECT_TRUE(session.keyPress(Key::enter, false));
    EXPECT_EQ(session.form().text3.text, "2");

    game.frontEnd.repainted.clear();
    session.setPanelFocus(false);
    EXPECT_EQ(session.focusRing(), std::nullopt);
    EXPECT_TRUE(sameBoxes(game.frontEnd.repainted, {ring}));
}

TEST(Keyboard, ArrowsMoveToTheNearestHoleThatWay)
{
    const Form form = designForm();
    struct Case {
        int from;
        Key key;
        int to;
    };
    // Hole 0 is the top left one, 19 the bottom right, 15 the long one at the right. Nothing lies
    // above hole 0 but far off to the side, so up keeps it.
    for (const Case& c :
         {Case{0, Key::right, 1}, Case{0, Key::down, 7}, Case{0, Key::left, 0}, Case{0, Key::up, 0},
          Case{1, Key::left, 0}, Case{7, Key::up, 0}, Case{19, Key::up, 15}, Case{15, Key::down, 19},
          Case{4, Key::right, 5}, Case{16, Key::right, 17}, Case{6, Key::down, 5}}) {
        EXPECT_EQ(holeTowards(form, c.from, c.key), c.to) << c.from << " " << static_cast<int>(c.key);
    }
    // Hidden holes are passed over.
    Form without1 = form;
    without1.bag[1].visible = false;
    EXPECT_NE(holeTowards(without1, 0, Key::right), 1);
}

TEST(Keyboard, AfterTheTrapHolesCanBeVisitedButNotRepaired)
{
    HeadlessGame game(fixedDraw(0));
    Session& session = game.session;
    session.setPanelFocus(true);
    session.keyPress(Key::space, false); // hole 0 is the trap
    ASSERT_EQ(session.form().shape1.backColor, colours::red);
    session.keyPress(Key::right, false);
    EXPECT_EQ(session.focusedHole(), 1);
    const Form before = session.form();
    session.keyPress(Key::space, false);
    EXPECT_EQ(session.form(), before);
    EXPECT_TRUE(session.panelInFocusChain());
}

TEST(Keyboard, AfterAWinThePanelLeavesTheFocusChain)
{
    HeadlessGame game(fixedDraw(19));
    Session& session = game.session;
    session.setPanelFocus(true);
    session.run([](Form& form) { form.text3.text = "18"; });
    game.frontEnd.repainted.clear();
    session.keyPress(Key::enter, false); // the win
    EXPECT_FALSE(session.panelInFocusChain());
    EXPECT_EQ(session.focusRing(), std::nullopt);
    // The ring's old box is repainted with the rest.
    const Box hole0 = session.form().bag[0].box;
    const Box ring{hole0.left - 60, hole0.top - 60, hole0.width + 120, hole0.height + 120};
    EXPECT_NE(std::find(game.frontEnd.repainted.begin(), game.frontEnd.repainted.end(), ring),
              game.frontEnd.repainted.end());
}

} // namespace
} // namespace tidora

#include "core/accessible_names.h"

namespace tidora {
namespace {

TEST(AccessibleNames, HolesPicturesAndTheGradeRowSentence)
{
    EXPECT_EQ(holeName(0), "穴 1");
    EXPECT_EQ(holeName(19), "穴 20");
    EXPECT_EQ(pictureName(Picture::devil), "ばらまきデビル");
    EXPECT_NE(pictureName(Picture::beatenDevil), pictureName(Picture::devil));

    struct Case {
        const char* repairs;
        bool won;
        const char* sentence;
    };
    for (const Case& c :
         {Case{"0", false, "今回の成績は D です"}, Case{"12", false, "今回の成績は B です"},
          Case{"15", false, "今回の成績は Ａ です"}, Case{"18", true, "今回の成績は V です"}}) {
        HeadlessGame game(fixedDraw(19));
        EXPECT_EQ(gradeRowSentence(game.session.form()), "");
        game.session.run([&c](Form& form) { form.text3.text = c.repairs; });
        game.session.pressHole(c.won ? 0 : 19);
        EXPECT_EQ(gradeRowSentence(game.session.form()), c.sentence);
    }
}

TEST(Session, PressingAHoleIsAClickOnlyWhereTheMouseCouldClick)
{
    HeadlessGame game(fixedDraw(19));
    game.session.pressHole(-1);
    game.session.pressHole(20);
    EXPECT_EQ(game.session.form().text2.text, "Text2");
    game.session.pressHole(4);
    EXPECT_EQ(game.session.form().text3.text, "1");
    game.session.pressHole(19); // the trap
    game.session.pressHole(4);  // disabled now
    EXPECT_EQ(game.session.form().text3.text, "1");
    EXPECT_EQ(game.session.form().text2.text, "19");
}

} // namespace
} // namespace tidora
