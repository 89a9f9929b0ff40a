// A player who asks for less motion: the garbage shows where its flight ends, flashes stop on red.
#include "core/design.h"
#include "core/effects/effect_timers.h"
#include "headless_front_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tidora {
namespace {

void clickHole(Session& session, int k)
{
    const Box& box = session.form().bag.at(static_cast<std::size_t>(k)).box;
    const double x = box.left + box.width / 2;
    const double y = box.top + box.height / 2;
    session.pointerPress(x, y, PointerButton::left);
    session.pointerRelease(x, y, PointerButton::left);
}

std::array<Box, garbageCount> garbageBoxes(const Session& session)
{
    std::array<Box, garbageCount> boxes;
    for (std::size_t i = 0; i < garbageCount; ++i)
        boxes[i] = session.form().gomi[i].box;
    return boxes;
}

// Ticks a timer as its front end would, while the session runs it; how many ticks that took.
int tickWhileRunning(HeadlessGame& game, TimerName timer, int most = 1000)
{
    int ticks = 0;
    while (game.frontEnd.runs(timer) && ticks < most) {
        game.session.tick(timer);
        ++ticks;
    }
    return ticks;
}

// Where the garbage comes to rest when it flies tick by tick, in the design's window.
std::array<Box, garbageCount> restingPlaces()
{
    HeadlessGame game(fixedDraw(7));
    clickHole(game.session, 7);
    tickWhileRunning(game, TimerName::timer2);
    return garbageBoxes(game.session);
}

std::string panelColour(const Session& session)
{
    const Colour c = session.form().shape1.backColor;
    return c == colours::red ? "red" : c == colours::pink ? "pink" : "other";
}

std::string letterColour(const Label& letter)
{
    return letter.foreColor == colours::red ? "red" : letter.foreColor == colours::teal ? "teal" : "other";
}

TEST(ReducedMotion, NothingIsAskedUntilAnEffectMoves)
{
    HeadlessGame game(fixedDraw(7));
    game.frontEnd.reducedMotion = true;
    clickHole(game.session, 3); // a safe pick: the taunt line is no motion
    game.session.tick(TimerName::timer1);
    EXPECT_EQ(game.frontEnd.motionAsks, 0);
}

TEST(ReducedMotion, TheTrapShowsTheGarbageAtRestAtOnce)
{
    const std::array<Box, garbageCount> rest = restingPlaces();
    HeadlessGame game(fixedDraw(7));
    game.frontEnd.reducedMotion = true;
    game.frontEnd.repainted.clear();
    clickHole(game.session, 7);
    EXPECT_EQ(garbageBoxes(game.session), rest);
    // The fly-out never ran: its timer stays enabled in the window, asleep at rest.
    EXPECT_TRUE(game.session.form().timer2.enabled);
    EXPECT_EQ(game.frontEnd.running, (std::array<int, timerCount>{0, 0, 500, 500, 0}));
    for (const Box& box : rest) {
        EXPECT_NE(std::find(game.frontEnd.repainted.begin(), game.frontEnd.repainted.end(), box),
                  game.frontEnd.repainted.end());
    }

    // A taller window: the lower garbage shows at once at the new bottom edge.
    game.session.setClientSize(13425, 10155 + 15 * 100);
    EXPECT_EQ(game.session.form().gomi[3].box.top, 10155 + 15 * 100 - game.session.form().gomi[3].box.height);
    EXPECT_FALSE(game.frontEnd.runs(TimerName::timer2));
}

TEST(ReducedMotion, FlashesStopWithinFiveSecondsOnRed)
{
    HeadlessGame game(fixedDraw(7));
    game.frontEnd.reducedMotion = true;
    clickHole(game.session, 0);
    clickHole(game.session, 1);
    clickHole(game.session, 7); // the trap after two repairs: "D" flashes
    const Label& d = game.session.form().ca[5];
    EXPECT_EQ(panelColour(game.session), "red");
    EXPECT_EQ(letterColour(d), "teal");

    // The panel and the letter tick together, every 500 ms, as two timers of the same interval do.
    std::vector<std::string> seen;
    for (int tick = 1; tick <= 12; ++tick) {
        game.session.tick(TimerName::timer3);
        game.session.tick(TimerName::timer4);
        seen.push_back(panelColour(game.session) + "/" + letterColour(d) + "/" +
                       (game.frontEnd.runs(TimerName::timer3) ? "on" : "off") +
                       (game.frontEnd.runs(TimerName::timer4) ? "on" : "off"));
    }
    // The letter rests on its red at 4.5 s, the panel on its red at 5 s; nothing ticks after.
    EXPECT_EQ(seen, (std::vector<std::string>{"pink/red/onon", "red/teal/onon", "pink/red/onon",
                                              "red/teal/onon", "pink/red/onon", "red/teal/onon",
                                              "pink/red/onon", "red/teal/onon", "pink/red/onoff",
                                              "red/red/offoff", "red/red/offoff", "red/red/offoff"}));
    // Their timers stay enabled in the window; the session just no longer runs them.
    EXPECT_TRUE(game.session.form().timer3.enabled);
    EXPECT_TRUE(game.session.form().timer4.enabled);
}

TEST(ReducedMotion, AWinsVStopsOnRed)
{
    HeadlessGame game(fixedDraw(19));
    game.frontEnd.reducedMotion = true;
    game.session.run([](Form& form) { form.text3.text = "18"; });
    clickHole(game.session, 0);
    EXPECT_EQ(tickWhileRunning(game, TimerName::timer5), 9);
    EXPECT_EQ(letterColour(game.session.form().ca[1]), "red");
}

TEST(ReducedMotion, AskedForMidGameItCountsFromTheNextStep)
{
    HeadlessGame game(fixedDraw(7));
    clickHole(game.session, 7);
    for (int i = 0; i < 3; ++i)
        game.session.tick(TimerName::timer2);
    const Form flying = game.session.form();
    game.frontEnd.reducedMotion = true;
    game.session.tick(TimerName::timer2);
    EXPECT_EQ(garbageBoxes(game.session), restingPlaces());
    EXPECT_FALSE(game.frontEnd.runs(TimerName::timer2));
    EXPECT_NE(flying.gomi, game.session.form().gomi);

    // Told of the change, the session ends a flight under way at once.
    HeadlessGame told(fixedDraw(7));
    clickHole(told.session, 7);
    told.session.tick(TimerName::timer2);
    told.frontEnd.reducedMotion = true;
    told.session.motionSettingChanged();
    EXPECT_EQ(garbageBoxes(told.session), restingPlaces());
    EXPECT_FALSE(told.frontEnd.runs(TimerName::timer2));

    // Past the limit already: each flash stops at its next red.
    HeadlessGame late(fixedDraw(7));
    clickHole(late.session, 7);
    for (int i = 0; i < 13; ++i) // 6.5 s: the panel pink, "D" red
        late.session.tick(TimerName::timer3), late.session.tick(TimerName::timer4);
    late.frontEnd.reducedMotion = true;
    EXPECT_EQ(tickWhileRunning(late, TimerName::timer4), 2);
    EXPECT_EQ(tickWhileRunning(late, TimerName::timer3), 1);
    EXPECT_EQ(panelColour(late.session), "red");
    EXPECT_EQ(letterColour(late.session.form().ca[5]), "red");
}

TEST(ReducedMotion, WithMotionTheFlashesGoOn)
{
    HeadlessGame game(fixedDraw(7));
    clickHole(game.session, 7);
    EXPECT_EQ(tickWhileRunning(game, TimerName::timer3, 40), 40);
    EXPECT_GT(game.frontEnd.motionAsks, 0);
}

TEST(ReducedMotion, AFlightTooLongForOneStepGoesOnTickByTick)
{
    HeadlessGame game(fixedDraw(7));
    game.frontEnd.reducedMotion = true;
    // A client area so tall that the lower garbage needs more steps than are taken at once.
    const double tall = 180.0 * (Session::flightStepsAtOnce + 100);
    game.session.setClientSize(13425, tall);
    clickHole(game.session, 7);
    EXPECT_TRUE(game.frontEnd.runs(TimerName::timer2));
    game.session.tick(TimerName::timer2); // the rest of the flight, at once again
    EXPECT_FALSE(game.frontEnd.runs(TimerName::timer2));
    EXPECT_TRUE(flyOutAtRest(game.session.form()));
    EXPECT_GT(game.session.form().gomi[2].box.top, tall / 2);
}

} // namespace
} // namespace tidora
