// The effect timers, tick by tick: the taunt line, the fly-out and the panel flash.
#include "core/design.h"
#include "core/effects/effect_timers.h"
#include "core/game/bag_click.h"
#include "core/game/form_load.h"
#include "game/scripted_draw.h"

#include <gtest/gtest.h>

namespace tidora {
namespace {

// Counts the ticks of timer2Timer that move the picture, stopping at the first tick that leaves
// its box unchanged, which is not counted; gives -1 if it still moves after 200 ticks.
int ticksUntilStill(Form& form, std::size_t picture)
{
    int moves = 0;
    for (int tick = 0; tick < 200; ++tick) {
        const Box before = form.gomi[picture].box;
        timer2Timer(form);
        if (form.gomi[picture].box == before)
            return moves;
        ++moves;
    }
    return -1;
}

TEST(FlyOut, PicturesStopAtTheEdgesOfTheDesignWindow)
{
    struct Case {
        std::size_t picture;
        int moves;
        double top;
        double left;
    };
    // Each tick moves a picture 180 twips up or down and 90 outward: picture 0 from top 2880
    // reaches 0 after 16 moves, left 4320 − 1440 = 2880, and picture 2 from top 5280 reaches 8520
    // after 18, passing the bound 8460 on its last step.
    for (const Case& c :
         {Case{0, 16, 0, 2880}, Case{1, 16, 0, 9360}, Case{2, 18, 8520, 2700}, Case{3, 18, 8520, 9540}}) {
        SCOPED_TRACE(c.picture);
        Form form = designForm();
        EXPECT_EQ(ticksUntilStill(form, c.picture), c.moves);
        EXPECT_EQ(form.gomi[c.picture].box.top, c.top);
        EXPECT_EQ(form.gomi[c.picture].box.left, c.left);
        EXPECT_EQ(form.gomi[c.picture].box.width, 1575);
        EXPECT_EQ(form.gomi[c.picture].box.height, 1695);
    }
}

TEST(FlyOut, OneTickMovesEachPictureOneStep)
{
    Form form = designForm();
    timer2Timer(form);
    EXPECT_EQ(form.gomi[0].box, (Box{4230, 2700, 1575, 1695}));
    EXPECT_EQ(form.gomi[1].box, (Box{8010, 2700, 1575, 1695}));
    EXPECT_EQ(form.gomi[2].box, (Box{4230, 5460, 1575, 1695}));
    EXPECT_EQ(form.gomi[3].box, (Box{8010, 5460, 1575, 1695}));
}

TEST(FlyOut, StrictBounds)
{
    // The lower bound is the client height less the picture's height. An upper picture moves while
    // its top is greater than 0 and a lower one while its top is less than the bound; on or past
    // it, it stays.
    const double bound = 10155 - 1695; // 8460
    struct Case {
        std::size_t picture;
        double top;
        double topAfter;
    };
    const Case cases[] = {
        {2, bound, bound},           // exactly on the bound: stays
        {2, bound - 1, bound + 179}, // one twip short: one more step
        {2, bound + 60, bound + 60}, // below the bound: stays
        {0, 0, 0},                   // at the top edge: stays
        {0, 1, -179},                // one twip below it: one more step
        {1, -50, -50},               // above the edge: stays
    };
    for (const Case& c : cases) {
        Form form = designForm();
        form.gomi[c.picture].box.top = c.top;
        timer2Timer(form);
        EXPECT_EQ(form.gomi[c.picture].box.top, c.topAfter) << "picture " << c.picture << " from " << c.top;
    }
}

TEST(FlyOut, ClientHeightIsReadAtEveryTick)
{
    Form form = designForm();
    for (int i = 0; i < 18; ++i)
        timer2Timer(form);
    EXPECT_EQ(form.gomi[2].box.top, 8520);

    // Raising the height to 10755 puts the bound at 9060: the lower pictures go 8520, 8700, 8880,
    // 9060 and then stay.
    form.scaleHeight = 10155 + 600; // taller window: bound 9060
    for (int i = 0; i < 10; ++i)
        timer2Timer(form);
    EXPECT_EQ(form.gomi[2].box.top, 9060);
    EXPECT_EQ(form.gomi[3].box.top, 9060);
    EXPECT_EQ(form.gomi[0].box.top, 0);

    // At a bound of 3305 the lower pictures are already past it and the upper ones at 0, so the
    // tick leaves the whole form unchanged.
    form.scaleHeight = 5000; // shrinking never sends them back
    const Form shrunk = form;
    timer2Timer(form);
    EXPECT_EQ(form, shrunk);
}

TEST(FlyOut, ALowerPictureOfItsOwnHeight)
{
    Form form = designForm();
    // The bound follows each picture's own height: 10155 − 2000 = 8155, and 5280 + 16 × 180 = 8160
    // is the first top at or past it, while picture 2 keeps the bound 8460.
    form.gomi[3].box.height = 2000; // bound 8155
    for (int i = 0; i < 30; ++i)
        timer2Timer(form);
    EXPECT_EQ(form.gomi[3].box.top, 8160);
    EXPECT_EQ(form.gomi[2].box.top, 8520);
}

TEST(PanelFlash, RedPinkRedAndAnyOtherColourTurnsRed)
{
    Form form = designForm();
    form.shape1.backColor = colours::red;
    timer3Timer(form);
    EXPECT_EQ(form.shape1.backColor, colours::pink);
    timer3Timer(form);
    EXPECT_EQ(form.shape1.backColor, colours::red);
    timer3Timer(form);
    EXPECT_EQ(form.shape1.backColor, colours::pink);

    // Blue, teal and an arbitrary colour outside the palette each turn red on the next tick.
    for (const Colour foreign : {colours::blue, colours::teal, Colour{0x00123456}}) {
        form.shape1.backColor = foreign;
        timer3Timer(form);
        EXPECT_EQ(form.shape1.backColor, colours::red);
    }
}

TEST(TauntLine, HiddenByTheFirstTickWhichStopsItsTimer)
{
    Form form = designForm();
    // Hole 10 is the trap, so clicking hole 2 shows the taunt line and starts timer1; the first
    // tick may change only those two fields.
    formLoad(form, ScriptedDraw{10}.function());
    bagClick(form, 2, ScriptedDraw{6}.function());
    ASSERT_TRUE(form.label2.visible);
    ASSERT_TRUE(form.timer1.enabled);
    Form expected = form;
    expected.label2.visible = false;
    expected.timer1.enabled = false;
    timer1Timer(form);
    EXPECT_EQ(form, expected);
}

TEST(TauntLine, AStillRunningTimerHidesTheFinalLine)
{
    // Hole 10 is the trap drawn by formLoad and hole 3 wins once 18 are counted; either way the
    // line that click shows is hidden by the timer1 the 18th pick left running.
    for (const int last : {10, 3}) { // the trap, or a win at 18
        Form form = designForm();
        formLoad(form, ScriptedDraw{10}.function());
        form.text3.text = "17";
        bagClick(form, 2, ScriptedDraw{0}.function());
        ASSERT_EQ(form.text3.text, "18");
        bagClick(form, last, ScriptedDraw{0}.function());
        ASSERT_TRUE(form.label2.visible);
        ASSERT_TRUE(form.timer1.enabled);
        timer1Timer(form);
        EXPECT_FALSE(form.label2.visible);
        EXPECT_FALSE(form.timer1.enabled);
    }
}

TEST(EffectTimers, TrapStartsFlyOutAndFlash)
{
    Form form = designForm();
    formLoad(form, ScriptedDraw{8}.function());
    // Clicking the drawn trap starts timer2 and timer3 and paints the panel red, from which the
    // flash goes to pink.
    bagClick(form, 8, ScriptedDraw{1}.function());
    EXPECT_TRUE(form.timer2.enabled);
    EXPECT_TRUE(form.timer3.enabled);
    EXPECT_EQ(form.shape1.backColor, colours::red);
    timer3Timer(form);
    EXPECT_EQ(form.shape1.backColor, colours::pink);
}

} // namespace
} // namespace tidora
