// The window as a screen reader finds it through Qt's accessibility, and what it is told.
#include "view_fixture.h"

#include "core/effects/effect_timers.h"
#include "core/game/bag_click.h"
#include "qt/announcer.h"
#include "qt/station_panel.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace tidora {
namespace {

// One accessible child as the tests compare it: its role and its Name text. Two nodes are equal
// only when both match, so comparing a list of them checks both the order and the naming of a
// parent's children.
struct Node {
    QAccessible::Role role;
    QString name;
    bool operator==(const Node&) const = default;
};

// Lets GoogleTest print a Node in a failed expectation as {role, name} rather than as raw bytes;
// argument-dependent lookup finds it in this namespace.
void PrintTo(const Node& node, std::ostream* out)
{
    *out << "{" << node.role << ", " << node.name.toStdString() << "}";
}

// Takes the role and name of each direct child of iface, in index order; the result is empty when
// iface has no children, and iface must not be null.
std::vector<Node> childrenOf(QAccessibleInterface* iface)
{
    std::vector<Node> nodes;
    for (int i = 0; i < iface->childCount(); ++i)
        nodes.push_back({iface->child(i)->role(), iface->child(i)->text(QAccessible::Name)});
    return nodes;
}

// Returns the first direct child whose Name equals name, or null when none matches. Looking
// children up by name keeps the tests independent of their index among siblings.
QAccessibleInterface* childNamed(QAccessibleInterface* iface, const QString& name)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        if (iface->child(i)->text(QAccessible::Name) == name)
            return iface->child(i);
    }
    return nullptr;
}

// Turns the std::string captions the form holds into QString so they can be compared with
// accessible names.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The window shown on the offscreen screen, with the interfaces of the window and the panel.
struct ReadWindow : ViewFixture {
    // The view is shown and exposed before the interfaces are queried, so the window is on screen
    // and its children report global on-screen rects.
    explicit ReadWindow(int trap = 19) : ViewFixture(trap)
    {
        view->show();
        // Kept rather than asserted because a constructor cannot use ASSERT; each test checks it
        // first.
        exposed = QTest::qWaitForWindowExposed(view);
        window = QAccessible::queryAccessibleInterface(view);
        panel = QAccessible::queryAccessibleInterface(view->panel());
    }
    // Finds a hole by its one-based accessible name from a zero-based index, so index 4 is named 穴
    // 5. It returns null when there is no such child, as after a win empties the panel.
    QAccessibleInterface* hole(int index) const
    {
        return childNamed(panel, QStringLiteral("穴 %1").arg(index + 1));
    }
    // Presses through the accessibility action rather than a mouse click, the way a screen reader
    // would; hole(index) must not be null.
    void press(int index) const
    {
        hole(index)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    bool exposed = false;
    QAccessibleInterface* window = nullptr;
    QAccessibleInterface* panel = nullptr;
};

TEST(Accessibility, TheWindowIsAFrameOfTextsPicturesThePanelAndButtons)
{
    ReadWindow read;
    ASSERT_TRUE(read.exposed);
    const Form& form = read.view->form();
    ASSERT_NE(read.window, nullptr);
    EXPECT_EQ(read.window->role(), QAccessible::Window);
    EXPECT_EQ(read.window->text(QAccessible::Name), QStringLiteral("tidora"));
    // The window lists exactly these children in this order and no others; the panel is the
    // Grouping, which shares its name with the station text just before it.
    EXPECT_EQ(childrenOf(read.window), (std::vector<Node>{
                                           {QAccessible::StaticText, q(form.label3.caption)},
                                           {QAccessible::Graphic, QStringLiteral("ばらまきデビル")},
                                           {QAccessible::StaticText, QStringLiteral("ごみステーション")},
                                           {QAccessible::Grouping, QStringLiteral("ごみステーション")},
                                           {QAccessible::PushButton, QStringLiteral("もう一度")},
                                           {QAccessible::PushButton, QStringLiteral("おわり")},
                                           {QAccessible::PushButton, QStringLiteral("HP")},
                                       }));
    // Each child knows its place, and the message reads as text.
    for (int i = 0; i < read.window->childCount(); ++i) {
        // indexOfChild and parent must agree with child(i) in both directions, or a reader walking
        // the tree up and down would lose its place.
        EXPECT_EQ(read.window->indexOfChild(read.window->child(i)), i);
        EXPECT_EQ(read.window->child(i)->parent(), read.window);
    }
    // The message, child 0, also offers a text interface, so it can be read by ranges; text(0, 3)
    // gives its first three characters.
    QAccessibleTextInterface* message = read.window->child(0)->textInterface();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(0, message->characterCount()), q(form.label3.caption));
    EXPECT_EQ(message->text(0, 3), QStringLiteral("ごみが"));
    // The expected rect is the message's rect in view coordinates, shifted by the view origin's
    // global position, because accessible rects are in screen coordinates.
    EXPECT_EQ(read.window->child(0)->rect(),
              QRect(88, 24, 761, 65).translated(read.view->mapToGlobal(QPoint(0, 0))));

    // The panel holds the twenty holes, buttons in their places on screen, none repaired yet.
    ASSERT_EQ(read.panel->childCount(), bagCount);
    // Every hole is a pressable button named by its one-based position, and its index and parent
    // agree with the panel.
    for (int i = 0; i < bagCount; ++i) {
        QAccessibleInterface* hole = read.panel->child(i);
        EXPECT_EQ(hole->role(), QAccessible::PushButton);
        EXPECT_EQ(hole->text(QAccessible::Name), QStringLiteral("穴 %1").arg(i + 1));
        EXPECT_EQ(hole->parent(), read.panel);
        EXPECT_EQ(read.panel->indexOfChild(hole), i);
        // Each hole's rect is its bag's design box turned into pixels, rounded out to whole pixels
        // by toAlignedRect, then moved to global coordinates like the message.
        const QRect onScreen = FormView::pixelsOf(form.bag[static_cast<std::size_t>(i)].box)
                                   .toAlignedRect()
                                   .translated(read.view->mapToGlobal(QPoint(0, 0)));
        EXPECT_EQ(hole->rect(), onScreen);
        // A point at the hole's centre resolves to the panel from the window and then to the hole
        // from the panel, the two steps a hit test takes.
        EXPECT_EQ(read.window->childAt(onScreen.center().x(), onScreen.center().y()), read.panel);
        EXPECT_EQ(read.panel->childAt(onScreen.center().x(), onScreen.center().y()), hole);
        // In a fresh game no hole is checked or disabled, and press is the only action offered.
        EXPECT_FALSE(hole->state().checked);
        EXPECT_FALSE(hole->state().disabled);
        EXPECT_EQ(hole->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});
    }
}

TEST(Accessibility, PressingAHoleRepairsItAndTheTauntCanBeRead)
{
    ReadWindow read(/*trap=*/19);
    ASSERT_TRUE(read.exposed);
    // Index 4 is not the trap at 19, so the press counts one repair in text3 and checks only that
    // hole.
    read.press(4);
    EXPECT_EQ(read.view->form().text3.text, "1");
    EXPECT_TRUE(read.hole(4)->state().checked);
    EXPECT_FALSE(read.hole(5)->state().checked);
    // While the taunt is shown it is the window's second child.
    QAccessibleInterface* taunt = read.window->child(1);
    EXPECT_EQ(taunt->role(), QAccessible::StaticText);
    EXPECT_EQ(taunt->text(QAccessible::Name), QStringLiteral("決まりだな")); // every draw gives 19
    EXPECT_FALSE(taunt->state().invisible);
    // The taunt goes after half a second; its interface stays, out of view.
    read.view->run(timer1Timer);
    EXPECT_EQ(read.window->indexOfChild(taunt), -1);
    EXPECT_TRUE(taunt->state().invisible);
}

TEST(Accessibility, AfterTheTrapHolesAreDisabledAndTheGradeRowReadsAsASentence)
{
    ReadWindow read(/*trap=*/7);
    ASSERT_TRUE(read.exposed);
    // Five safe presses and then the trap at index 7: the count stops at 5 and shape1 turns red.
    for (const int safe : {0, 1, 2, 3, 4})
        read.press(safe);
    read.press(7);
    EXPECT_EQ(read.view->form().shape1.backColor, colours::red);
    // After the trap every hole is disabled, the checked ones included.
    for (int i = 0; i < bagCount; ++i)
        EXPECT_TRUE(read.panel->child(i)->state().disabled) << i;
    read.press(8); // a disabled hole does not press
    // The unchanged count and the still unchecked hole 8 show that the press had no effect, while
    // hole 0 keeps its checked state.
    EXPECT_EQ(read.view->form().text3.text, "5");
    EXPECT_FALSE(read.hole(8)->state().checked);
    EXPECT_TRUE(read.hole(0)->state().checked);
    EXPECT_EQ(read.window->child(0)->text(QAccessible::Name), q(read.view->form().label3.caption));
    // The grade row is found by its whole sentence, which is read across several labels, rather
    // than by index.
    QAccessibleInterface* gradeRow = childNamed(read.window, QStringLiteral("今回の成績は C です"));
    ASSERT_NE(gradeRow, nullptr);
    EXPECT_EQ(gradeRow->role(), QAccessible::StaticText);
    // The row is one part across all its labels: a point on any of them finds it.
    const Form& form = read.view->form();
    const QPoint origin = read.view->mapToGlobal(QPoint(0, 0));
    // ca[0] and ca[6] are the row's first and last labels. The row starts at the first one's left
    // edge, truncated, and ends at the last one's right edge, rounded up; QRect::right is one less
    // than that exclusive edge, hence the + 1.
    const QRectF first = FormView::pixelsOf(form.ca[0].box);
    const QRectF last = FormView::pixelsOf(form.ca[6].box);
    EXPECT_EQ(gradeRow->rect().left(), origin.x() + static_cast<int>(first.left()));
    EXPECT_EQ(gradeRow->rect().right() + 1, origin.x() + static_cast<int>(std::ceil(last.right())));
    // The centres of the first, the last and a middle label all hit the same row interface.
    for (const QRectF& label : {first, last, FormView::pixelsOf(form.ca[4].box)}) {
        const QPoint at = label.center().toPoint() + origin;
        EXPECT_EQ(read.window->childAt(at.x(), at.y()), gradeRow);
    }
    // The garbage flies out of the panel and can be seen: four pictures.
    for (int tick = 0; tick < 30; ++tick)
        read.view->run(timer2Timer);
    // After thirty timer2Timer ticks the bags have left the panel and appear as window-level
    // Graphic children named ごみ袋. The count adds one for each node that matches, and it must be
    // exactly four.
    int garbage = 0;
    for (const Node& node : childrenOf(read.window))
        garbage += node == Node{QAccessible::Graphic, QStringLiteral("ごみ袋")};
    EXPECT_EQ(garbage, 4);
}

TEST(Accessibility, AfterAWinTheVictoryPictureTakesThePanelsPlace)
{
    ReadWindow read(/*trap=*/19);
    ASSERT_TRUE(read.exposed);
    // With the count set to 18 first, the press at index 0 is the winning repair.
    read.view->run([](Form& form) { form.text3.text = "18"; });
    read.press(0);
    const Form& form = read.view->form();
    ASSERT_TRUE(form.vv.visible);
    // On a win the panel keeps its interface but has no children and is invisible. It is therefore
    // missing from the window's list below, where the victory picture and grade V appear.
    EXPECT_EQ(read.panel->childCount(), 0);
    EXPECT_TRUE(read.panel->state().invisible);
    EXPECT_EQ(childrenOf(read.window), (std::vector<Node>{
                                           {QAccessible::StaticText, q(form.label3.caption)},
                                           {QAccessible::StaticText, q(form.label2.caption)},
                                           {QAccessible::Graphic, QStringLiteral("まいったばらまきデビル")},
                                           {QAccessible::Graphic, QStringLiteral("修理完了の絵")},
                                           {QAccessible::StaticText, QStringLiteral("今回の成績は V です")},
                                           {QAccessible::PushButton, QStringLiteral("もう一度")},
                                           {QAccessible::PushButton, QStringLiteral("おわり")},
                                           {QAccessible::PushButton, QStringLiteral("HP")},
                                       }));
}

TEST(Accessibility, TheFocusedHoleIsThePanelsFocusChild)
{
    ReadWindow read;
    ASSERT_TRUE(read.exposed);
    // The window must be active before widget focus reaches the accessibility layer.
    read.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(read.view));
    EXPECT_EQ(read.panel->focusChild(), nullptr);
    // Tab focus on the panel lands on hole 0 first.
    read.view->panel()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(read.panel->focusChild(), read.hole(0));
    EXPECT_TRUE(read.hole(0)->state().focused);
    QTest::keyClick(read.view->panel(), Qt::Key_Right);
    // The hole to the right is taken from holeTowards on the form rather than hard-coded, so the
    // test follows the layout.
    const int right = holeTowards(read.view->form(), 0, Key::right);
    EXPECT_EQ(read.panel->focusChild(), read.hole(right));
    EXPECT_FALSE(read.hole(0)->state().focused);
}

TEST(Accessibility, TheOldWindowIsGoneForScreenReadersAfterANewGame)
{
    ReadWindow read;
    ASSERT_TRUE(read.exposed);
    // Kept from the old game so it can be checked after the restart.
    QAccessibleInterface* oldHole = read.hole(3);
    // Starting a new game replaces the window, so the old window, panel and hole interfaces become
    // invalid and report no children.
    read.view->button(0)->click(); // もう一度
    EXPECT_FALSE(read.window->isValid());
    EXPECT_EQ(read.window->childCount(), 0);
    EXPECT_FALSE(read.panel->isValid());
    EXPECT_EQ(read.panel->childCount(), 0);
    EXPECT_FALSE(oldHole->isValid());
    EXPECT_TRUE(oldHole->state().invalid);
    // A press through the stale interface does nothing: the new game, reached through host, still
    // counts zero repairs.
    oldHole->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(read.host.window()->form().text3.text, "0"); // the new game is untouched
}

// What the window tells a screen reader, recorded in place of Qt's accessibility.
struct Told {
    // The event type and the Name of the interface the event concerns, empty when the event
    // carries no interface.
    QAccessible::Event type;
    QString name;
    bool operator==(const Told&) const = default;
};

void PrintTo(const Told& told, std::ostream* out)
{
    *out << "{" << told.type << ", " << told.name.toStdString() << "}";
}

// Swaps the announcer's sink for one that records every event. It has to be built before the
// actions it should hear, and the view must outlive it because the sink captures this.
struct Listener {
    explicit Listener(FormView& view)
    {
        view.announcer().setSink([this](QAccessibleEvent& event) {
            QAccessibleInterface* iface = event.accessibleInterface();
            heard.push_back({event.type(), iface ? iface->text(QAccessible::Name) : QString()});
            // State changes also record which states changed, and text updates record the inserted
            // text, so the tests can check both.
            if (event.type() == QAccessible::StateChanged)
                states.push_back(static_cast<QAccessibleStateChangeEvent&>(event).changedStates());
            if (event.type() == QAccessible::TextUpdated)
                texts.push_back(static_cast<QAccessibleTextUpdateEvent&>(event).textInserted());
        });
    }
    std::vector<Told> heard;
    std::vector<QAccessible::State> states;
    std::vector<QString> texts;
};

TEST(Accessibility, ChangesAreAnnouncedOnceTheEventIsHandled)
{
    ReadWindow read(/*trap=*/19);
    ASSERT_TRUE(read.exposed);
    Listener listener(*read.view);
    read.press(4);
    // Events are held while the press is handled and delivered only when the event loop runs, so
    // nothing arrives before processEvents.
    EXPECT_TRUE(listener.heard.empty()); // told after the event, in one go
    QApplication::processEvents();
    // The order is checked as well: the window's children reorder, the taunt shows and gets its
    // name and text, and then hole 5 changes state.
    EXPECT_EQ(listener.heard, (std::vector<Told>{{QAccessible::ObjectReorder, QStringLiteral("tidora")},
                                                 {QAccessible::ObjectShow, QStringLiteral("決まりだな")},
                                                 {QAccessible::NameChanged, QStringLiteral("決まりだな")},
                                                 {QAccessible::TextUpdated, QStringLiteral("決まりだな")},
                                                 {QAccessible::StateChanged, QStringLiteral("穴 5")}}));
    // The one state change marks hole 5 checked and not disabled.
    ASSERT_EQ(listener.states.size(), 1u);
    EXPECT_TRUE(listener.states[0].checked);
    EXPECT_FALSE(listener.states[0].disabled);

    // Only heard is cleared. The searches below find entries rather than compare whole lists, and
    // the earlier entry in states is not disabled, so the kept entries do not change the results.
    listener.heard.clear();
    read.press(19); // the trap
    QApplication::processEvents();
    // The trap message is read from the form, so the test does not fix its wording.
    const std::string message = read.view->form().label3.caption;
    EXPECT_NE(
        std::find(listener.heard.begin(), listener.heard.end(), Told{QAccessible::NameChanged, q(message)}),
        listener.heard.end());
    EXPECT_NE(std::find(listener.texts.begin(), listener.texts.end(), q(message)), listener.texts.end());
    // One disabled state change for each hole, bagCount in all.
    const auto disabled = std::count_if(listener.states.begin(), listener.states.end(),
                                        [](const QAccessible::State& s) { return s.disabled; });
    EXPECT_EQ(disabled, bagCount);
}

TEST(Accessibility, TheFocusedHoleIsAnnouncedAsTheFocusMoves)
{
    ReadWindow read;
    ASSERT_TRUE(read.exposed);
    read.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(read.view));
    Listener listener(*read.view);
    // One Focus event for each move: hole 1 when the panel takes focus, then the hole below it.
    read.view->panel()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(read.view->panel(), Qt::Key_Down);
    QApplication::processEvents();
    const int down = holeTowards(read.view->form(), 0, Key::down);
    EXPECT_EQ(listener.heard,
              (std::vector<Told>{{QAccessible::Focus, QStringLiteral("穴 1")},
                                 {QAccessible::Focus, QStringLiteral("穴 %1").arg(down + 1)}}));
}

} // namespace
} // namespace tidora
