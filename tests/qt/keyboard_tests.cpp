// Keyboard play on the real window: the panel as a focus stop, its ring, keys, and held keys.
#include "view_fixture.h"

#include "qt/held_key_filter.h"
#include "qt/station_panel.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace tidora {
namespace {

const QColor yellow(255, 255, 0);
const QColor black(0, 0, 0);

// A shown, active window with a known trap.
struct ActiveWindow : ViewFixture {
    explicit ActiveWindow(int trap = 19) : ViewFixture(trap)
    {
        view->show();
        view->activateWindow();
        active = QTest::qWaitForWindowActive(view);
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(focus(), key, modifiers);
        QApplication::processEvents(); // the window follows the session once the event is handled
    }
    // A press the keyboard repeats while the key is held.
    void heldKey(QWidget* to, Qt::Key key)
    {
        QTest::simulateEvent(to, true, key, {}, QString(), /*repeat=*/true);
        QTest::simulateEvent(to, false, key, {}, QString(), /*repeat=*/true);
    }
    bool active = false;
};

// Whether the focus ring frames the hole: along each side, from outside in, two pixels yellow,
// two pixels black, then the hole itself.
::testing::AssertionResult ringAround(const QImage& image, const Box& hole)
{
    const QRectF box = FormView::pixelsOf(hole);
    const QPointF mid = box.center();
    struct Side {
        const char* name;
        QPointF step; // from outside towards the hole
        QPointF edge; // the hole's first pixel on that side
    };
    const Side sides[] = {
        {"left", {1, 0}, {box.left(), mid.y()}},
        {"right", {-1, 0}, {box.right() - 1, mid.y()}},
        {"top", {0, 1}, {mid.x(), box.top()}},
        {"bottom", {0, -1}, {mid.x(), box.bottom() - 1}},
    };
    const QColor hole_colour = pixelAt(image, mid.x(), mid.y());
    for (const Side& side : sides) {
        const QColor expected[] = {yellow, yellow, black, black, hole_colour};
        for (int i = 0; i < 5; ++i) {
            const QPointF at = side.edge + side.step * (i - 4);
            const QColor got = pixelAt(image, at.x(), at.y());
            if (got != expected[i])
                return ::testing::AssertionFailure()
                       << side.name << " side, " << 4 - i << " px out: " << qPrintable(got.name());
        }
    }
    return ::testing::AssertionSuccess();
}

int yellowPixels(const QImage& image, const Box& panel)
{
    return countNear(image, FormView::pixelsOf(panel).adjusted(-8, -8, 8, 8), yellow, 0);
}

TEST(KeyboardPlay, TabReachesThePanelAfterTheButtonsAndShiftTabGoesBack)
{
    ActiveWindow window;
    ASSERT_TRUE(window.active);
    FormView& view = *window.view;
    QWidget* const panel = view.panel();
    EXPECT_EQ(window.focus(), view.button(0));
    const std::vector<QWidget*> forward{view.button(1), view.button(2), panel, view.button(0)};
    for (QWidget* next : forward) {
        window.key(Qt::Key_Tab);
        EXPECT_EQ(window.focus(), next);
    }
    const std::vector<QWidget*> back{panel, view.button(2), view.button(1), view.button(0)};
    for (QWidget* next : back) {
        window.key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(window.focus(), next);
    }
}

TEST(KeyboardPlay, TheRingFollowsTheFocusAndTheArrows)
{
    ActiveWindow window;
    ASSERT_TRUE(window.active);
    FormView& view = *window.view;
    const Form& form = view.form();
    EXPECT_EQ(yellowPixels(renderAt(view, 1), form.shape1.box), 0); // no ring for a mouse player

    view.panel()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(ringAround(renderAt(view, 1), form.bag[0].box));

    window.key(Qt::Key_Right);
    const int right = holeTowards(form, 0, Key::right);
    ASSERT_NE(right, 0);
    EXPECT_EQ(view.session().focusedHole(), right);
    const QImage moved = renderAt(view, 1);
    EXPECT_TRUE(ringAround(moved, form.bag[static_cast<std::size_t>(right)].box));
    EXPECT_FALSE(ringAround(moved, form.bag[0].box));
    // Exactly one ring: its yellow is two bands of two pixels around the hole grown by four.
    const QRectF hole = FormView::pixelsOf(form.bag[static_cast<std::size_t>(right)].box);
    const double ringYellow =
        (hole.width() + 8) * (hole.height() + 8) - (hole.width() + 4) * (hole.height() + 4);
    EXPECT_EQ(yellowPixels(moved, form.shape1.box), ringYellow);

    window.key(Qt::Key_Tab); // on to もう一度: the ring goes
    EXPECT_EQ(window.focus(), view.button(0));
    EXPECT_EQ(yellowPixels(renderAt(view, 1), form.shape1.box), 0);
}

TEST(KeyboardPlay, SpaceAndEnterRepairTheFocusedHoleOncePerPress)
{
    ActiveWindow window(/*trap=*/19);
    ASSERT_TRUE(window.active);
    FormView& view = *window.view;
    const Form& form = view.form();
    view.panel()->setFocus(Qt::TabFocusReason);
    window.key(Qt::Key_Down);
    const int hole = view.session().focusedHole();
    ASSERT_NE(hole, 0);
    EXPECT_EQ(form.text3.text, "0");

    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* safeClicks;
    };
    const Press presses[] = {
        {Qt::Key_Space, {}, "1"},
        {Qt::Key_Return, {}, "2"},
        {Qt::Key_Enter, Qt::KeypadModifier, "3"},
        {Qt::Key_Space, Qt::ControlModifier, "3"}, // not a game key
    };
    for (const Press& press : presses) {
        window.key(press.key, press.modifiers);
        EXPECT_EQ(form.text3.text, press.safeClicks) << QTest::toString(press.key);
    }
    EXPECT_EQ(form.bag[static_cast<std::size_t>(hole)].backColor, colours::blue);
    EXPECT_EQ(form.text2.text, std::to_string(hole));
    // Held down, the keys repeat: nothing more is repaired.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        for (int i = 0; i < 5; ++i)
            window.heldKey(view.panel(), key);
    }
    EXPECT_EQ(form.text3.text, "3");
    EXPECT_TRUE(view.panel()->hasFocus()); // none of these keys left the panel
}

TEST(KeyboardPlay, TheMouseStillReachesTheHolesThroughThePanel)
{
    ActiveWindow window(/*trap=*/19);
    ASSERT_TRUE(window.active);
    FormView& view = *window.view;
    const QPoint centre = FormView::pixelsOf(view.form().bag[4].box).center().toPoint();
    EXPECT_EQ(view.childAt(centre), nullptr);
    // Through the window system's routing, which finds the widget under the pointer.
    QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(view.form().bag[4].backColor, colours::blue);
    EXPECT_EQ(window.focus(), view.button(0)); // a click does not take the focus
}

TEST(KeyboardPlay, AfterAWinThePanelIsNoLongerAStop)
{
    ActiveWindow window(/*trap=*/19);
    ASSERT_TRUE(window.active);
    FormView& view = *window.view;
    view.run([](Form& form) { form.text3.text = "18"; });
    view.panel()->setFocus(Qt::TabFocusReason);
    window.key(Qt::Key_Space); // the 19th safe click
    ASSERT_TRUE(view.form().vv.visible);
    EXPECT_EQ(view.panel()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window.focus(), view.button(0)); // on to もう一度
    EXPECT_EQ(view.session().focusRing(), std::nullopt);
    for (const int next : {1, 2, 0}) {
        window.key(Qt::Key_Tab);
        EXPECT_EQ(window.focus(), view.button(next));
    }
}

TEST(KeyboardPlay, AfterTheTrapThePanelStaysAStop)
{
    ActiveWindow window(/*trap=*/0);
    ASSERT_TRUE(window.active);
    FormView& view = *window.view;
    view.panel()->setFocus(Qt::TabFocusReason);
    window.key(Qt::Key_Space); // hole 0 is the trap
    EXPECT_EQ(view.form().shape1.backColor, colours::red);
    EXPECT_EQ(window.focus(), view.panel());
    EXPECT_EQ(view.panel()->focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(ringAround(renderAt(view, 1), view.form().bag[0].box));
}

// A key held on もう一度: the first press starts a new game; the repeats reach the new window's
// もう一度 and must not start another.
TEST(HeldKeys, HoldingAKeyOnNewGameStartsExactlyOneGame)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        ActiveWindow window;
        ASSERT_TRUE(window.active);
        std::set<FormView*> windows{window.host.window()};
        QTest::simulateEvent(window.host.window()->button(0), true, key, {}, QString(), false);
        windows.insert(window.host.window());
        for (int i = 0; i < 10; ++i) {
            window.heldKey(window.host.window()->button(0), key);
            windows.insert(window.host.window());
        }
        QTest::simulateEvent(window.host.window()->button(0), false, key, {}, QString(), false);
        windows.insert(window.host.window());
        QApplication::processEvents();
        EXPECT_EQ(windows.size(), 2u) << QTest::toString(key);
    }
}

// Where the platform sends a held key's repeats as plain presses (X11 with detectable auto-repeat),
// a press of a key that is down already is a repeat: it presses nothing until the key is released.
// A key released while no window of the game had the focus is forgotten once one takes it.
TEST(HeldKeys, APressOfAKeyThatIsDownIsARepeatWhateverItsFlag)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        ActiveWindow window;
        ASSERT_TRUE(window.active);
        const quint32 code = key == Qt::Key_Space ? 65 : 36;
        bool downNow = true; // what the platform would say of the key
        HeldKeyFilter::instance()->trackKeysDown([&downNow](quint32) { return downNow; });
        // New games: each replaces the window while the old one still exists, so a change of window
        // is a new game (a set of addresses would miss a new window allocated where an old one was).
        int games = 0;
        FormView* shown = window.host.window();
        const auto send = [&window, &games, &shown, key, code](QEvent::Type type) {
            QKeyEvent event(type, key, {}, code, 0, 0,
                            key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
            QApplication::sendEvent(window.host.window()->button(0), &event);
            QApplication::processEvents();
            if (window.host.window() != shown) {
                shown = window.host.window();
                ++games;
            }
        };
        send(QEvent::KeyPress);
        for (int repeat = 0; repeat < 40; ++repeat)
            send(QEvent::KeyPress); // the server's repeats, with no flag
        send(QEvent::KeyRelease);
        EXPECT_EQ(games, 1) << QTest::toString(key);
        // Released, the next press is fresh.
        send(QEvent::KeyPress);
        send(QEvent::KeyRelease);
        EXPECT_EQ(games, 2) << QTest::toString(key);
        // A press whose release went to no window of ours (Enter presses on the press): still down
        // when a window takes the focus, the key is remembered; up by then, it is forgotten.
        if (key == Qt::Key_Return) {
            const auto focusIn = [&window] {
                QFocusEvent focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
                QApplication::sendEvent(window.host.window()->button(0), &focus);
            };
            send(QEvent::KeyPress);
            EXPECT_EQ(games, 3);
            downNow = true;
            focusIn();
            send(QEvent::KeyPress);
            EXPECT_EQ(games, 3);
            downNow = false;
            focusIn();
            send(QEvent::KeyPress);
            send(QEvent::KeyRelease);
            EXPECT_EQ(games, 4);
        }
        HeldKeyFilter::instance()->trackKeysDown({});
    }
}

} // namespace
} // namespace tidora
