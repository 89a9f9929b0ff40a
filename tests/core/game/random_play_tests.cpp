// Thousands of random event sequences through the session, with the game's invariants checked
// after every event: presses and releases anywhere, ticks in any order, height changes, new games.
#include "core/design.h"
#include "core/game/state_fields.h"
#include "core/shown_captions.h"
#include "headless_front_end.h"
#include "repaint_coverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace tidora {
namespace {

// The outcome of the current game, as the test infers it from the window.
enum class State { inPlay, won, lost };

class RandomPlay {
  public:
    // The members are built in the order they are declared: random_, then frontEnd_, then
    // session_. That order lets draw() use random_, and lets the session bind to a front end that
    // already exists.
    explicit RandomPlay(unsigned seed) : random_(seed), session_(frontEnd_, draw()) { start(); }

    // Games that ended either way, so a run can show it reached both ends.
    inline static int wins = 0;
    // These are static, so they add up across all seeds of the run.
    inline static int losses = 0;

    void step()
    {
        // These snapshots are taken before the event so checkRepaints can compare what changed
        // against what was repainted.
        const Form before = session_.form();
        const std::vector<ControlRef> paintedBefore = session_.paintList();
        frontEnd_.repainted.clear();
        frontEnd_.calls.clear();
        bool fresh = false;
        bool tick = false;
        // Out of 12: press 2, release 2, click a hole 2, tick 3, height 1, key 1 and the rest 1.
        // The rest starts a new game only 1 time in 20, about once in 240 events.
        switch (pick(0, 11)) {
        case 0:
        case 1:
            pressAnywhere();
            break;
        case 2:
        case 3:
            releaseAnywhere();
            break;
        case 4:
        case 5:
            clickAHole();
            break;
        case 6:
        case 7:
        case 8:
            tick = tickSomeTimer();
            break;
        case 9:
            // The height runs anywhere from 0 to 20000 at the design width.
            session_.setClientSize(designClientWidth, pick(0, 20000));
            break;
        case 10:
            pressAKey();
            break;
        default:
            if (pick(0, 19) == 0) {
                session_.pressButton(ButtonName::command1);
                fresh = true;
            }
            break;
        }
        if (fresh) {
            // A new game must unload and then show, and ask nothing else of the window; start()
            // then records the new trap.
            ASSERT_EQ(frontEnd_.calls, (std::vector<std::string>{"unload", "show"}));
            start();
        } else {
            // Every other event asks for no window effect at all.
            ASSERT_TRUE(frontEnd_.calls.empty());
            checkRepaints(before, paintedBefore, tick);
        }
        checkInvariants();
    }

  private:
    // The bounds are inclusive at both ends.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    DrawInteger draw()
    {
        // Draws come from the same mt19937 as the events, so the seed alone fixes a whole run.
        return [this](int n) { return static_cast<std::int16_t>(pick(0, n - 1)); };
    }

    void start()
    {
        // start() is called only if there is no window, which covers the first start. After a new
        // game there already is one.
        if (!session_.hasWindow())
            session_.start();
        // The trap is read once per game; checkInvariants requires text1 to keep it until the next
        // game.
        trap_ = session_.form().text1.text;
        state_ = State::inPlay;
    }

    void pressAnywhere()
    {
        // Points may fall outside the window, and one press in four uses a button other than the
        // left.
        session_.pointerPress(pick(-100, 14000), pick(-100, 11000),
                              pick(0, 3) ? PointerButton::left : PointerButton::other);
    }
    void releaseAnywhere()
    {
        const Form before = session_.form();
        session_.pointerRelease(pick(-100, 14000), pick(-100, 11000),
                                pick(0, 3) ? PointerButton::left : PointerButton::other);
        noteOutcome(before);
    }

    void clickAHole()
    {
        // A hole's box and a point inside it, so the press and release land on that hole.
        const Box& box = session_.form().bag[static_cast<std::size_t>(pick(0, bagCount - 1))].box;
        const double x = box.left + pick(0, static_cast<int>(box.width) - 1);
        const double y = box.top + pick(0, static_cast<int>(box.height) - 1);
        const Form before = session_.form();
        session_.pointerPress(x, y, PointerButton::left);
        session_.pointerRelease(x, y, PointerButton::left);
        noteOutcome(before);
    }

    void pressAKey()
    {
        // Focus is flipped only while the panel is in the focus chain, and then one time in four.
        if (session_.panelInFocusChain() && pick(0, 3) == 0)
            session_.setPanelFocus(!session_.panelHasFocus());
        const Form before = session_.form();
        // The key is any of the values 0..5; the flag is set one time in four.
        session_.keyPress(static_cast<Key>(pick(0, 5)), pick(0, 3) == 0);
        noteOutcome(before);
    }

    // Ticks one of the timers the front end runs now, in any order; false when none runs.
    bool tickSomeTimer()
    {
        std::vector<TimerName> running;
        for (int i = 0; i < timerCount; ++i) {
            if (frontEnd_.runs(static_cast<TimerName>(i)))
                running.push_back(static_cast<TimerName>(i));
        }
        // Returning false tells checkRepaints not to apply its rule for ticks.
        if (running.empty())
            return false;
        session_.tick(running[static_cast<std::size_t>(pick(0, static_cast<int>(running.size()) - 1))]);
        return true;
    }

    // Follows the game to its end from what the window shows, counting every repair.
    void noteOutcome(const Form& before)
    {
        const Form& form = session_.form();
        // Once a game has ended, no later event may change text2.
        if (state_ != State::inPlay) {
            ASSERT_EQ(form.text2.text, before.text2.text) << "a hole answered after the game ended";
            return;
        }
        const double countBefore = numericValue(before.text3.text);
        // A win is seen by vv showing. The winning pick came at 18 and the count stays "18", so it
        // does not raise the count.
        if (form.vv.visible) {
            EXPECT_EQ(countBefore, 18);
            EXPECT_EQ(form.text3.text, "18");
            EXPECT_NE(form.text2.text, trap_);
            state_ = State::won;
            ++wins;
        } else if (form.shape1.backColor != colours::blue) {
            EXPECT_EQ(form.text2.text, trap_);
            EXPECT_EQ(numericValue(form.text3.text), countBefore);
            state_ = State::lost;
            ++losses;
        } else if (form.text3.text != before.text3.text) { // a safe pick
            EXPECT_EQ(numericValue(form.text3.text), countBefore + 1);
            EXPECT_NE(form.text2.text, trap_);
        }
    }

    // Every box whose drawing changed is repainted; a tick that changes nothing repaints nothing.
    void checkRepaints(const Form& before, const std::vector<ControlRef>& paintedBefore, bool tick)
    {
        // repaintCoverage compares both snapshots and the boxes repainted; its fault text is empty
        // when every changed drawing was repainted.
        const RepaintCoverage coverage = repaintCoverage(before, paintedBefore, session_.form(),
                                                         session_.paintList(), frontEnd_.repainted);
        EXPECT_TRUE(coverage.fault.empty()) << coverage.fault;
        // Only ticks are held to this rule: one that changed no drawing must not repaint anything.
        if (tick && coverage.changed.empty()) {
            EXPECT_TRUE(frontEnd_.repainted.empty()) << "a tick that changed nothing repainted something";
        }
    }

    void checkInvariants()
    {
        const Form& form = session_.form();
        EXPECT_EQ(form.text1.text, trap_);
        const double count = numericValue(form.text3.text);
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 18);
        // The count stays within 0..18 and is always written in its plain text form, so "4.5" or "
        // 5" would fail here.
        EXPECT_EQ(textForm(count), form.text3.text);
        // The trap flash and the win flash never run together.
        EXPECT_FALSE(form.timer4.enabled && form.timer5.enabled);
        // The holes vanish after a win, are disabled after a loss and are shown and enabled while
        // in play.
        for (const Label& bag : form.bag) {
            if (state_ == State::won) {
                EXPECT_FALSE(bag.visible);
            } else if (state_ == State::lost) {
                EXPECT_FALSE(bag.enabled);
            } else {
                EXPECT_TRUE(bag.visible && bag.enabled);
            }
        }
        EXPECT_EQ(form.vv.visible, state_ == State::won);
        EXPECT_EQ(form.timer2.enabled, state_ == State::lost);
        // The panel drops out of the focus chain only after a win.
        EXPECT_EQ(session_.panelInFocusChain(), state_ != State::won);
        for (const PictureBox& garbage : form.gomi) {
            EXPECT_EQ(garbage.box.width, 1575);
            EXPECT_EQ(garbage.box.height, 1695);
        }
        // Whatever a label shows, the catalogue front ends make room for lists in that font.
        std::vector<const Label*> labels{&form.label1, &form.label2, &form.label3};
        for (const Label& grade : form.ca)
            labels.push_back(&grade);
        for (const Label* label : labels) {
            // Each label's caption and font must appear as a pair in the catalogue built once in
            // shown_.
            const bool listed = std::any_of(shown_.begin(), shown_.end(), [label](const Label& c) {
                return c.caption == label->caption && c.font == label->font;
            });
            EXPECT_TRUE(listed) << label->caption;
        }
        // The front end runs a timer only while it is enabled; the fly-out sleeps only at rest.
        for (std::size_t i = 0; i < timerTable.size(); ++i) {
            const Timer& timer = form.*timerTable[i].timer;
            // A timer the front end runs must be enabled at the same interval. An enabled timer
            // that does not run may only be timer2, with the fly-out at rest.
            if (frontEnd_.running[i] != 0) {
                EXPECT_TRUE(timer.enabled);
                EXPECT_EQ(frontEnd_.running[i], timer.interval);
            } else if (timer.enabled) {
                EXPECT_EQ(static_cast<TimerName>(i), TimerName::timer2);
                EXPECT_TRUE(flyOutAtRest(form));
            }
        }
    }

    std::mt19937 random_;
    HeadlessFrontEnd frontEnd_;
    Session session_;
    std::string trap_;
    State state_ = State::inPlay;
    const std::vector<Label> shown_ = everyShownCaption();
};

TEST(RandomPlay, InvariantsHoldAfterEveryEvent)
{
    // 300 seeds of 2000 events each. The first failure stops the stepping and the whole test, so
    // wins and losses are checked only on a clean run.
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
