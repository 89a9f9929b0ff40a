// The program's one window: a new game is a fresh window, quitting leaves none.
#include "qt/game_host.h"
#include "view_fixture.h"

#include "core/game/bag_click.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tidora {
namespace {

// A window's state apart from the trap, which every new window draws afresh.
Form withoutTrap(Form form)
{
    form.text1.text.clear();
    return form;
}

TEST(GameHost, NewGameAfterALossIsAFreshWindow)
{
    GameHost host(fixedDraw(5));
    host.start();
    QPointer<FormView> first = host.window();
    ASSERT_TRUE(first);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    const Form fresh = first->form();
    EXPECT_EQ(fresh.text1.text, "5");

    first->run([](Form& form) {
        bagClick(form, 2, fixedDraw(0));
        bagClick(form, 5, fixedDraw(0));
    });
    QTest::qWait(700); // the fly-out and the flashing are under way
    ASSERT_TRUE(first->form().timer2.enabled);

    first->button(0)->click(); // "もう一度"
    FormView* second = host.window();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(withoutTrap(second->form()), withoutTrap(fresh));
    EXPECT_EQ(second->form().text1.text, "5");

    QTest::qWait(600); // the old window's timers died with it, and it is gone
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(withoutTrap(second->form()), withoutTrap(fresh));
}

TEST(GameHost, NewGameAfterAWinShowsTheGrinningDevilAgain)
{
    GameHost host(fixedDraw(19));
    host.start();
    host.window()->run([](Form& form) {
        form.text3.text = "18";
        bagClick(form, 0, fixedDraw(0));
    });
    ASSERT_EQ(host.window()->form().de[0].picture, Picture::beatenDevil);
    host.window()->button(0)->click();
    EXPECT_EQ(host.window()->form().de[0].picture, Picture::devil);
    EXPECT_FALSE(host.window()->form().vv.visible);
    EXPECT_EQ(host.window()->form().text3.text, "0");
}

TEST(GameHost, QuitLeavesNoWindowAndEndsTheLoopWithStatusZero)
{
    GameHost host(fixedDraw(3));
    host.start();
    QPointer<FormView> window = host.window();
    QTimer::singleShot(0, window, [window] { window->button(1)->click(); }); // "おわり"
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });             // should not be needed
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(host.window(), nullptr);
}

TEST(GameHost, ClosingFromTheFrameEndsTheProgramToo)
{
    GameHost host(fixedDraw(3));
    host.start();
    QPointer<FormView> window = host.window();
    QTimer::singleShot(0, window, [window] { window->close(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(host.window(), nullptr);
}

} // namespace
} // namespace tidora
