// A front end that calls back into the session from inside its callbacks: the call waits until the
// current one is done, so no callback sees the window change or vanish under it.
#include "headless_front_end.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace tidora {
namespace {

// Calls into the session once, from the first callback of the given kind.
class ReenteringFrontEnd : public HeadlessFrontEnd {
  public:
    std::string from;
    std::function<void(Session&)> call;
    Session* session = nullptr;
    bool reentered = false;
    // What the callback saw of the window just before and just after its call into the session.
    bool windowBefore = false;
    bool windowAfter = false;
    Form formBefore;
    Form formAfter;

    void maybeReenter(const std::string& kind)
    {
        if (reentered || kind != from || !session)
            return;
        reentered = true;
        windowBefore = session->hasWindow();
        formBefore = session->form();
        call(*session);
        windowAfter = session->hasWindow();
        formAfter = session->form();
    }

    double advanceOf(std::string_view run, const Font& font) override
    {
        maybeReenter("measure");
        return HeadlessFrontEnd::advanceOf(run, font);
    }
    void showWindow() override
    {
        HeadlessFrontEnd::showWindow();
        maybeReenter("show");
    }
    void unloadWindow() override
    {
        HeadlessFrontEnd::unloadWindow();
        maybeReenter("unload");
    }
    void openAddress(std::string_view address) override
    {
        HeadlessFrontEnd::openAddress(address);
        maybeReenter("open");
    }
    void startTimer(TimerName timer, int intervalMs) override
    {
        HeadlessFrontEnd::startTimer(timer, intervalMs);
        maybeReenter("start timer");
    }
    void stopTimer(TimerName timer) override
    {
        HeadlessFrontEnd::stopTimer(timer);
        maybeReenter("stop timer");
    }
    void repaint(const Box& box) override
    {
        HeadlessFrontEnd::repaint(box);
        maybeReenter("repaint");
    }
};

void clickHole(Session& session, int k)
{
    const Box& box = session.form().bag.at(static_cast<std::size_t>(k)).box;
    session.pointerPress(box.left + 1, box.top + 1, PointerButton::left);
    session.pointerRelease(box.left + 1, box.top + 1, PointerButton::left);
}

TEST(Reentry, ACallFromInsideACallbackWaitsForTheCurrentOne)
{
    struct Trigger {
        const char* callback;
        std::function<void(Session&)> act; // on a fresh game whose trap is hole 19
    };
    const Trigger triggers[] = {
        {"repaint", [](Session& s) { clickHole(s, 3); }},
        {"start timer", [](Session& s) { clickHole(s, 3); }},
        {"stop timer",
         [](Session& s) {
             clickHole(s, 3);
             s.tick(TimerName::timer1);
         }},
        {"measure", [](Session& s) { clickHole(s, 19); }}, // the grade row is measured when shown
        {"show", [](Session& s) { s.pressButton(ButtonName::command1); }},
        {"unload", [](Session& s) { s.pressButton(ButtonName::command1); }},
        {"open", [](Session& s) { s.pressButton(ButtonName::command3); }},
    };
    struct Reentry {
        const char* name;
        std::function<void(Session&)> call;
    };
    const Reentry reentries[] = {
        {"close", [](Session& s) { s.closeWindow(); }},
        {"new game", [](Session& s) { s.pressButton(ButtonName::command1); }},
        {"quit", [](Session& s) { s.pressButton(ButtonName::command2); }},
        {"home page", [](Session& s) { s.pressButton(ButtonName::command3); }},
        {"press a hole", [](Session& s) { s.pressHole(5); }},
        {"click the trap", [](Session& s) { clickHole(s, 19); }},
        {"tick", [](Session& s) { s.tick(TimerName::timer2); }},
        {"start", [](Session& s) { s.start(); }},
        {"height", [](Session& s) { s.setClientSize(13425, 20000); }},
        {"panel focus", [](Session& s) { s.setPanelFocus(true); }},
    };
    for (const Trigger& trigger : triggers) {
        for (const Reentry& reentry : reentries) {
            SCOPED_TRACE(std::string(trigger.callback) + " -> " + reentry.name);
            ReenteringFrontEnd frontEnd;
            Session session(frontEnd, fixedDraw(19));
            session.start();
            frontEnd.session = &session;
            frontEnd.from = trigger.callback;
            frontEnd.call = reentry.call;
            trigger.act(session);
            ASSERT_TRUE(frontEnd.reentered);
            // Inside the callback nothing changed...
            EXPECT_EQ(frontEnd.windowAfter, frontEnd.windowBefore);
            EXPECT_EQ(frontEnd.formAfter, frontEnd.formBefore);
            // ...and once the outer call returned, the inner one had run: a window that was closed
            // or quit is gone and the program told to end.
            const bool ends = std::string(reentry.name) == "close" || std::string(reentry.name) == "quit";
            if (ends) {
                EXPECT_FALSE(session.hasWindow());
                ASSERT_FALSE(frontEnd.calls.empty());
                EXPECT_EQ(frontEnd.calls.back(), "quit");
            }
            // The timers the front end runs are those the window has enabled.
            for (std::size_t i = 0; i < timerTable.size(); ++i) {
                if (frontEnd.running[i] != 0) {
                    ASSERT_TRUE(session.hasWindow());
                    EXPECT_TRUE((session.form().*timerTable[i].timer).enabled);
                }
            }
        }
    }
}

TEST(Reentry, DeferredCallsRunInTheOrderTheyCame)
{
    ReenteringFrontEnd frontEnd;
    Session session(frontEnd, fixedDraw(19));
    session.start();
    frontEnd.session = &session;
    frontEnd.from = "repaint";
    frontEnd.call = [](Session& s) {
        s.pressHole(4);                      // a safe pick: the count goes to 2
        s.pressButton(ButtonName::command1); // then a new game: the count is 0 again
    };
    clickHole(session, 3);
    EXPECT_EQ(session.form().text3.text, "0");
    EXPECT_EQ(frontEnd.calls, (std::vector<std::string>{"show", "unload", "show"}));
}

// A key pressed from inside a callback, after a new game asked for in the same callback, is
// handled on the new window, whose panel has no focus: it repairs nothing and moves no ring.
TEST(Reentry, AKeyFromACallbackActsOnTheWindowItReaches)
{
    for (const Key key : {Key::space, Key::enter, Key::right}) {
        ReenteringFrontEnd frontEnd;
        Session session(frontEnd, fixedDraw(19));
        session.start();
        session.setPanelFocus(true);
        frontEnd.session = &session;
        frontEnd.from = "repaint";
        frontEnd.call = [key](Session& s) {
            s.pressButton(ButtonName::command1);
            s.keyPress(key, false);
        };
        clickHole(session, 3);
        ASSERT_TRUE(frontEnd.reentered);
        EXPECT_EQ(session.form().text3.text, "0") << static_cast<int>(key);
        EXPECT_EQ(session.form().text2.text, "Text2") << static_cast<int>(key);
        EXPECT_EQ(session.focusedHole(), 0) << static_cast<int>(key);
        EXPECT_FALSE(session.panelHasFocus());
    }
}

TEST(Session, StartWhileAWindowIsShownChangesNothing)
{
    HeadlessGame game(fixedDraw(19));
    clickHole(game.session, 3);
    const Form before = game.session.form();
    game.session.start();
    EXPECT_EQ(game.session.form(), before);
    EXPECT_EQ(game.frontEnd.calls, std::vector<std::string>{"show"});
    // After おわり it shows a fresh window again, as a new start of the program would.
    game.session.pressButton(ButtonName::command2);
    game.session.start();
    EXPECT_TRUE(game.session.hasWindow());
    EXPECT_EQ(game.session.form().text3.text, "0");
}

TEST(Session, NumbersThatNameNothingAreRefused)
{
    HeadlessGame game(fixedDraw(19));
    clickHole(game.session, 19); // the trap: timers 2, 3 and 4 run
    const Form before = game.session.form();
    const std::vector<std::string> calls = game.frontEnd.calls;
    for (const int n : {-1, 5, 255})
        game.session.tick(static_cast<TimerName>(n));
    for (const int n : {-1, 3, 4, 5})
        game.session.pressButton(static_cast<ButtonName>(n));
    game.session.setPanelFocus(true);
    for (const int n : {-1, 6, 99})
        EXPECT_FALSE(game.session.keyPress(static_cast<Key>(n), false));
    for (const double noSize :
         {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        game.session.setClientSize(13425, noSize);
        game.session.setClientSize(noSize, 10155);
    }
    game.session.arrange(static_cast<Arrangement>(7));
    EXPECT_EQ(game.session.form(), before);
    EXPECT_EQ(game.frontEnd.calls, calls);
}

} // namespace
} // namespace tidora
