// Thousands of random event sequences on the window model, with the game's invariants checked
// after every event.
#include "app/design.h"
#include "effects/effect_timers.h"
#include "game/bag_click.h"
#include "game/form_load.h"
#include "game/grade_row.h"
#include "game/state_fields.h"

#include <gtest/gtest.h>

#include <random>

namespace tidora {
namespace {

// The game the test expects to see: the trap's text, fixed at load, and how the game has ended so
// far.
struct Game {
    Form form;
    std::string trap;
    enum class State { inPlay, won, lost } state = State::inPlay;
};

class RandomPlay {
  public:
    // Each seed gives its own repeatable event sequence. The constructor loads a first game, so
    // step can run at once.
    explicit RandomPlay(unsigned seed) : random_(seed) { newGame(); }

    void newGame()
    {
        game_.form = designForm();
        // formLoad draws the trap through this test's generator, and the trap is read back from
        // text1 only after the load.
        formLoad(game_.form, draw());
        game_.trap = game_.form.text1.text;
        game_.state = Game::State::inPlay;
    }

    // Games that ended either way, so a run can show it reached both ends.
    inline static int wins = 0;
    // These are static, so they add up across all seeds of the test, and the test asks only that
    // both ever happen.
    inline static int losses = 0;

    void step()
    {
        // Of ten outcomes: four click anywhere, one clicks inside a hole, three tick a timer and
        // one sets a new height. The last one starts a new game one time in twenty, so about 0.5%
        // of steps start a new game.
        switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3:
            clickAnywhere();
            break;
        case 4:
            clickAHole();
            break;
        case 5:
        case 6:
        case 7:
            tickSomeTimer();
            break;
        case 8:
            game_.form.scaleHeight = pick(0, 20000);
            break;
        default:
            if (pick(0, 19) == 0)
                newGame();
            break;
        }
        checkInvariants();
    }

  private:
    // Both bounds are inclusive. For example, pick(0, 9) returns one of ten values.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    DrawInteger draw()
    {
        // Returns 0 to n - 1, so a caller must draw with n of at least 1.
        return [this](int n) { return static_cast<std::int16_t>(pick(0, n - 1)); };
    }

    void clickAt(double x, double y)
    {
        const std::optional<int> bag = bagClickedAt(game_.form, x, y);
        // A point on no hole is not an event for the game, so nothing is checked.
        if (!bag)
            return;
        // ASSERT ends only this call, and the run loop then stops on HasFailure.
        ASSERT_NE(game_.state, Game::State::won) << "a hole answered after a win";
        ASSERT_NE(game_.state, Game::State::lost) << "a hole answered after the trap";
        const double countBefore = numericValue(game_.form.text3.text);
        switch (bagClick(game_.form, *bag, draw())) {
        case BagOutcome::safePick:
            EXPECT_EQ(numericValue(game_.form.text3.text), countBefore + 1);
            EXPECT_NE(textForm(*bag), game_.trap);
            break;
        case BagOutcome::win:
            // The win comes on the pick after 18 safe ones, and the count stays at 18 instead of
            // reaching 19.
            EXPECT_EQ(countBefore, 18);
            EXPECT_EQ(numericValue(game_.form.text3.text), countBefore);
            game_.state = Game::State::won;
            ++wins;
            break;
        case BagOutcome::trap:
            EXPECT_EQ(textForm(*bag), game_.trap);
            EXPECT_EQ(numericValue(game_.form.text3.text), countBefore);
            game_.state = Game::State::lost;
            ++losses;
            break;
        }
    }

    // Covers the area around and past the holes, with a 100-twip margin below zero.
    void clickAnywhere() { clickAt(pick(-100, 14000), pick(-100, 11000)); }

    void clickAHole()
    {
        const Box& box = game_.form.bag[static_cast<std::size_t>(pick(0, bagCount - 1))].box;
        // The offset is below the box's size, so the point stays inside the box. This needs a box
        // at least 1 twip wide and tall.
        clickAt(box.left + pick(0, static_cast<int>(box.width) - 1),
                box.top + pick(0, static_cast<int>(box.height) - 1));
    }

    void tickSomeTimer()
    {
        Form& form = game_.form;
        const std::array<std::pair<Timer*, void (*)(Form&)>, 5> timers{{{&form.timer1, timer1Timer},
                                                                        {&form.timer2, timer2Timer},
                                                                        {&form.timer3, timer3Timer},
                                                                        {&form.timer4, timer4Timer},
                                                                        {&form.timer5, timer5Timer}}};
        const auto& [timer, handler] = timers[static_cast<std::size_t>(pick(0, 4))];
        // A disabled timer would not fire, so its handler is skipped.
        if (timer->enabled)
            handler(form);
    }

    void checkInvariants()
    {
        const Form& form = game_.form;
        // The trap never changes within a game, and each new game reads it again.
        EXPECT_EQ(form.text1.text, game_.trap);
        const double count = numericValue(form.text3.text);
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 18);
        // The count's text must be the same as the formatting of its own value, so it cannot be
        // written in another form such as "07".
        EXPECT_EQ(textForm(count), form.text3.text);
        // Timers 4 and 5 must never run together.
        EXPECT_FALSE(form.timer4.enabled && form.timer5.enabled);
        for (const Label& bag : form.bag) {
            if (game_.state == Game::State::won) {
                // A win hides every hole, a loss disables every hole, and during play every hole
                // must be both visible and enabled.
                EXPECT_FALSE(bag.visible);
            } else if (game_.state == Game::State::lost) {
                EXPECT_FALSE(bag.enabled);
            } else {
                EXPECT_TRUE(bag.visible && bag.enabled);
            }
        }
        EXPECT_EQ(form.vv.visible, game_.state == Game::State::won);
        EXPECT_EQ(form.timer2.enabled, game_.state == Game::State::lost);
        for (const PictureBox& garbage : form.gomi) {
            // Whatever the events are, every gomi picture keeps its 1575 by 1695 size.
            EXPECT_EQ(garbage.box.width, 1575);
            EXPECT_EQ(garbage.box.height, 1695);
        }
    }

    std::mt19937 random_;
    Game game_;
};

TEST(RandomPlay, InvariantsHoldAfterEveryEvent)
{
    // 300 seeds with up to 2000 events each. The first failure stops both the event loop and the
    // seed loop.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        RandomPlay play(seed);
        for (int event = 0; event < 2000 && !testing::Test::HasFailure(); ++event)
            play.step();
        if (testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(RandomPlay::wins, 0);
    EXPECT_GT(RandomPlay::losses, 0);
}

} // namespace
} // namespace tidora
