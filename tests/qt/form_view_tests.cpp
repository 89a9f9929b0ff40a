// The window on screen under the offscreen platform: what is drawn where, clicks and timers.
#include "view_fixture.h"

#include "core/commands/home_page_opening.h"
#include "core/effects/effect_timers.h"
#include "core/game/bag_click.h"
#include "core/texts/language.h"
#include "qt/fonts.h"
#include "qt/station_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tidora {
namespace {

const QColor paleCyan(192, 255, 255);
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);
const QColor pink(255, 128, 128);

QPointF centreOf(const Box& box)
{
    return FormView::pixelsOf(box).center();
}

class StartScreen : public testing::TestWithParam<qreal> {};

TEST_P(StartScreen, DrawsTheDesign)
{
    const qreal ratio = GetParam();
    ViewFixture fixture;
    FormView& view = *fixture.view;
    EXPECT_EQ(view.size(), QSize(895, 677));
    EXPECT_EQ(view.windowTitle(), QStringLiteral("tidora"));
    const QImage image = renderAt(view, ratio);
    EXPECT_EQ(image.size(), QSize(895, 677) * ratio);
    const Form& form = view.form();

    EXPECT_EQ(pixelAt(image, 20, 200), paleCyan);
    EXPECT_EQ(pixelAt(image, 880, 660), paleCyan);
    // The panel between the holes, and its border.
    EXPECT_EQ(pixelAt(image, 290, 200), blue);
    EXPECT_EQ(pixelAt(image, 272, 300), QColor(0, 0, 0));
    EXPECT_EQ(pixelAt(image, 272 + 376, 300), QColor(0, 0, 0));
    EXPECT_EQ(pixelAt(image, 272 + 377, 300), paleCyan);
    for (const Label& bag : form.bag) {
        const QRectF box = FormView::pixelsOf(bag.box);
        EXPECT_EQ(pixelAt(image, box.center().x(), box.center().y()), paleCyan);
        EXPECT_TRUE(allPixels(image, box, paleCyan));
    }
    // The sign: dark red letters on blue.
    const QRectF sign = FormView::pixelsOf(form.label1.box);
    EXPECT_GT(countNear(image, sign, QColor(192, 0, 0), 50), 150 * ratio * ratio);
    EXPECT_EQ(pixelAt(image, sign.left() + 1, sign.top() + 1), blue);

    // The message: red text on two lines inside its box, nothing of it outside.
    const QRectF message = FormView::pixelsOf(form.label3.box);
    const QRectF upper(message.left(), message.top(), message.width(), message.height() / 2);
    const QRectF lower(message.left(), message.center().y(), message.width(), message.height() / 2);
    EXPECT_GT(countNear(image, upper, red, 60), 1000 * ratio * ratio);
    EXPECT_GT(countNear(image, lower, red, 60), 1000 * ratio * ratio);
    EXPECT_EQ(countNear(image, QRectF(0, message.bottom(), 895, 40), red, 60), 0);
    EXPECT_EQ(countNear(image, QRectF(0, 0, 895, message.top()), red, 60), 0);

    // Hidden: the taunt line, the grade row, the victory picture and the beaten devil.
    // (The taunt line's box reaches under the panel's left edge by one pixel.)
    EXPECT_TRUE(allPixels(image, FormView::pixelsOf(form.label2.box).adjusted(0, 0, -1, 0), paleCyan));
    EXPECT_TRUE(allPixels(image, QRectF(264, 552, 413, 48), paleCyan)); // the grade row
    EXPECT_TRUE(allPixels(image, FormView::pixelsOf(form.de[1].box).adjusted(0, 1, 0, 0), paleCyan));

    // The buttons, with "HP" on a magenta face.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(view.button(i)->isVisibleTo(&view));
    EXPECT_EQ(view.button(0)->text(), QStringLiteral("もう一度"));
    EXPECT_EQ(view.button(0)->geometry(), QRect(768, 104, 73, 49));
    const QRectF hp = view.button(2)->geometry();
    EXPECT_EQ(pixelAt(image, hp.left() + 10, hp.center().y()), QColor(255, 0, 255));
    EXPECT_GT(countNear(image, hp, QColor(255, 0, 255), 0), 0.5 * hp.width() * hp.height() * ratio * ratio);
}

INSTANTIATE_TEST_SUITE_P(Ratios, StartScreen, testing::Values(1.0, 2.0));

TEST(FormView, RatioTwoIsSharperNotJustLarger)
{
    ViewFixture fixture;
    const QImage one = renderAt(*fixture.view, 1);
    const QImage two = renderAt(*fixture.view, 2);
    // At ratio 2 the message text has detail of its own: its pixels differ from a plain 2x blow-up.
    const QImage blownUp = one.scaled(one.size() * 2);
    const QRect message(88 * 2, 24 * 2, 761 * 2, 65 * 2);
    int differing = 0;
    for (int y = message.top(); y < message.bottom(); ++y)
        for (int x = message.left(); x < message.right(); ++x)
            differing += two.pixel(x, y) != blownUp.pixel(x, y);
    EXPECT_GT(differing, 2000);
}

TEST(FormView, AutoSizedLabelsTakeTheirCaptionsSize)
{
    ViewFixture fixture;
    const Form& form = fixture.view->form();
    // One line high, left and top kept.
    EXPECT_EQ(form.label1.box.left, 5280);
    EXPECT_EQ(form.label1.box.top, 2160);
    EXPECT_EQ(form.label1.box.height, 27 * 15);
    EXPECT_NEAR(form.label1.box.width, 3255, 400);
    EXPECT_EQ(form.label3.box, (Box{1320, 360, 11415, 975})); // not auto-sized

    // The grade row takes its size when it is shown.
    fixture.view->run([](Form& f) {
        f.text3.text = "18";
        bagClick(f, 0, [](int) -> std::int16_t { return 0; });
    });
    EXPECT_EQ(form.ca[1].box.left, 6360);
    EXPECT_EQ(form.ca[1].box.height, 48 * 15);
    EXPECT_EQ(form.ca[6].box.height, 24 * 15);
    EXPECT_NEAR(form.ca[6].box.width, 735, 120);
}

TEST(FormView, FocusStartsOnNewGameAndTabCycles)
{
    ViewFixture fixture;
    FormView& view = *fixture.view;
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    EXPECT_EQ(QApplication::focusWidget(), view.button(0));
    // The buttons in order, then the station panel, and round again.
    for (QWidget* next : {static_cast<QWidget*>(view.button(1)), static_cast<QWidget*>(view.button(2)),
                          static_cast<QWidget*>(view.panel()), static_cast<QWidget*>(view.button(0))}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // Only the focused button answers Enter; none is the window's default.
    for (int i = 0; i < 3; ++i) {
        if (view.button(i) != QApplication::focusWidget()) {
            EXPECT_FALSE(view.button(i)->isDefault());
        }
    }
}

TEST(FormView, SpaceAndEnterPressTheFocusedButton)
{
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_Space, "space"}, {Qt::Key_Return, "return"}, {Qt::Key_Enter, "enter"}};
    for (const auto& [key, name] : keys) {
        ViewFixture fixture;
        FormView& view = *fixture.view;
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.button(2)->setFocus();
        QTest::keyClick(view.button(2), key);
        EXPECT_EQ(fixture.opened, std::vector<std::string>{"home/index.html"}) << name;
    }
}

TEST(FormView, ButtonsCallTheirCommands)
{
    ViewFixture fixture;
    QPointer<FormView> first = fixture.view;
    first->button(2)->click(); // "HP"
    EXPECT_EQ(fixture.opened, std::vector<std::string>{"home/index.html"});
    EXPECT_EQ(fixture.host.window(), first.data());
    first->button(0)->click(); // "もう一度": this window goes, a fresh one comes
    ASSERT_NE(fixture.host.window(), nullptr);
    EXPECT_NE(fixture.host.window(), first.data());
    EXPECT_FALSE(first->isVisible());
    first->button(1)->click(); // the old window's buttons no longer act
    ASSERT_NE(fixture.host.window(), nullptr);
    fixture.host.window()->button(1)->click(); // "おわり": no window left
    EXPECT_EQ(fixture.host.window(), nullptr);
    EXPECT_EQ(fixture.opened.size(), 1u);
}

TEST(FormView, ABurstOfHomePagePressesOpensThePageOnce)
{
    ViewFixture fixture;
    for (int i = 0; i < 50; ++i)
        fixture.view->button(2)->click();
    EXPECT_EQ(fixture.opened, std::vector<std::string>{"home/index.html"});
}

TEST(FormView, APageThatCannotBeOpenedIsToldAlongTheBottomWhileTheGameGoesOn)
{
    ViewFixture fixture(/*trap=*/19);
    fixture.failOpening = true;
    FormView& view = *fixture.view;
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.button(2)->click();
    const auto* line = view.findChild<QLabel*>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text().toStdString(), homePageNotOpened.text);
    const double height = designPixels.pixels(homePageNotOpened.height);
    EXPECT_EQ(line->geometry(),
              QRect(0, view.height() - static_cast<int>(height), view.width(), static_cast<int>(height)));
    EXPECT_EQ(line->focusPolicy(), Qt::NoFocus);

    const QImage image = renderAt(view, 1);
    const QRectF band(0, view.height() - height, view.width(), height);
    EXPECT_GT(countNear(image, band, QColor(255, 255, 0), 0), band.width() * band.height() * 0.7) << "yellow";
    EXPECT_GT(countNear(image, band, Qt::black, 60), 50) << "its text";
    EXPECT_EQ(pixelAt(image, 290, 500), QColor(0, 0, 255)) << "the panel as before";
    // The game goes on: a hole still takes its click.
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view.form().bag[4].box).toPoint());
    EXPECT_EQ(view.form().text2.text, "4");
}

TEST(FormView, AWindowInEnglishHasEnglishButtonsOpensTheEnglishPageAndSaysSoInEnglish)
{
    const std::optional<Language> english = languageCoded("en");
    ASSERT_TRUE(english);
    ViewFixture fixture(/*trap=*/19, *english);
    fixture.failOpening = true;
    FormView& view = *fixture.view;
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    std::vector<std::string> buttons;
    for (int i = 0; i < 3; ++i)
        buttons.push_back(view.button(i)->text().toStdString());
    EXPECT_EQ(buttons, (std::vector<std::string>{"Again", "Quit", "Home"}));
    view.button(2)->click();
    EXPECT_EQ(fixture.opened, std::vector<std::string>{"home/en/index.html"});
    const auto* line = view.findChild<QLabel*>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text().toStdString(), "Could not open the home page.");
}

TEST(FormView, ClicksReachOnlyEnabledHoles)
{
    ViewFixture fixture(/*trap=*/19);
    FormView& view = *fixture.view;
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // The panel between holes, the sign, the devil and the message swallow clicks.
    for (const QPoint p :
         {QPoint(290, 200), QPoint(360, 146), QPoint(120, 350), QPoint(300, 40), QPoint(5, 5)}) {
        QTest::mouseClick(&view, Qt::LeftButton, {}, p);
        EXPECT_EQ(view.form().text2.text, "Text2");
    }
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view.form().bag[4].box).toPoint());
    EXPECT_EQ(view.form().text2.text, "4");
    EXPECT_EQ(view.form().text3.text, "1");

    // A press on one hole released over another is no click.
    QTest::mousePress(&view, Qt::LeftButton, {}, centreOf(view.form().bag[5].box).toPoint());
    QTest::mouseRelease(&view, Qt::LeftButton, {}, centreOf(view.form().bag[6].box).toPoint());
    EXPECT_EQ(view.form().text3.text, "1");

    // The trap, then no hole answers.
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view.form().bag[19].box).toPoint());
    EXPECT_EQ(view.form().shape1.backColor, colours::red);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view.form().bag[0].box).toPoint());
    EXPECT_EQ(view.form().text2.text, "19");
}

// On a screen too small for it, the window is the design scaled down as a whole: crisp edges,
// every caption inside its box, and the holes where the pointer finds them.
TEST(FormView, AWindowScaledDownIsTheDesignSmallerCrispAndClickable)
{
    ViewFixture fixture(/*trap=*/19);
    constexpr double zoom = 0.75;
    FormView small(fixture.host.session(), fixture.pictures, zoom);
    const Form& form = small.form();
    EXPECT_EQ(small.size(), QSize(671, 508));
    EXPECT_LT(small.minimumSize().width(), small.width());
    EXPECT_GT(small.minimumSize().width(), 0);
    const QImage image = renderAt(small, 1);

    // The panel's border lies on whole pixels: pale cyan, black, blue.
    const QRectF panel = small.onScreen(form.shape1.box);
    const int left = static_cast<int>(std::round(panel.left()));
    EXPECT_EQ(pixelAt(image, left - 1, 250), paleCyan);
    EXPECT_EQ(pixelAt(image, left, 250), QColor(0, 0, 0));
    EXPECT_EQ(pixelAt(image, left + 1, 250), blue);
    for (const Label& bag : form.bag) {
        const QPointF centre = small.onScreen(bag.box).center();
        EXPECT_EQ(pixelAt(image, centre.x(), centre.y()), paleCyan);
    }
    // The message on its two lines, scaled with its box, nothing of it outside.
    const QRectF message = small.onScreen(form.label3.box);
    EXPECT_GT(countNear(image, message, red, 60), 1000);
    EXPECT_EQ(countNear(image, QRectF(0, message.bottom() + 1, small.width(), 30), red, 60), 0);
    // The buttons scaled with the rest, HP still magenta.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(small.button(i)->geometry(),
                  small.onScreen((form.*buttonTable[static_cast<std::size_t>(i)].button).box).toRect());
    const QRect hp = small.button(2)->geometry().adjusted(4, 4, -4, -4);
    EXPECT_GT(countNear(image, hp, QColor(255, 0, 255), 10), hp.width() * hp.height() / 2);

    small.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&small));
    QTest::mouseClick(&small, Qt::LeftButton, {}, small.onScreen(form.bag[4].box).center().toPoint());
    EXPECT_EQ(form.text2.text, "4");
    EXPECT_EQ(form.text3.text, "1");
}

TEST(FormView, TauntLineShowsForHalfASecond)
{
    ViewFixture fixture(/*trap=*/19);
    FormView& view = *fixture.view;
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view.form().bag[3].box).toPoint());
    EXPECT_TRUE(view.form().label2.visible);
    EXPECT_EQ(view.form().label2.caption, "決まりだな"); // every draw gives 19
    const QImage shown = renderAt(view, 1);
    EXPECT_GT(countNear(shown, FormView::pixelsOf(view.form().label2.box), QColor(64, 64, 0), 30), 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.form().label2.visible; }, 5000));
    EXPECT_FALSE(view.form().timer1.enabled);
    const QImage hidden = renderAt(view, 1);
    EXPECT_EQ(countNear(hidden, FormView::pixelsOf(view.form().label2.box), QColor(64, 64, 0), 30), 0);
}

TEST(FormView, TrapSendsTheGarbageFlyingAndFlashesThePanel)
{
    ViewFixture fixture(/*trap=*/7);
    FormView& view = *fixture.view;
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage before = renderAt(view, 1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view.form().bag[7].box).toPoint());
    // Eighteen ticks of 50 ms bring the lower pictures to rest; a loaded machine may take longer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.form().gomi[2].box.top == 8520; }, 10000));
    const QImage after = renderAt(view, 1);

    const Form& form = view.form();
    EXPECT_EQ(form.gomi[0].box.top, 0);
    EXPECT_EQ(form.gomi[2].box.top, 8520);
    const QColor panel = pixelAt(after, 290, 200);
    EXPECT_TRUE(panel == red || panel == pink) << qPrintable(panel.name());
    // Above and below the panel, where there was only pale cyan, the garbage now shows.
    const QRectF aboveLeft(200, 92, 90, 20);
    const QRectF belowRight(680, 600, 55, 60);
    for (const QRectF& area : {aboveLeft, belowRight}) {
        EXPECT_TRUE(allPixels(before, area, paleCyan));
        EXPECT_LT(countNear(after, area, paleCyan, 0), area.width() * area.height() / 2);
    }
}

} // namespace
} // namespace tidora

namespace tidora {
namespace {

// Collects the regions the window is asked to repaint.
class PaintRecorder : public QObject {
  public:
    QRegion painted;
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

TEST(FormView, RepaintsOnlyWhatChanged)
{
    ViewFixture fixture(/*trap=*/7);
    FormView& view = *fixture.view;
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.run([](Form& form) { bagClick(form, 7, [](int) -> std::int16_t { return 0; }); });
    QApplication::processEvents();

    PaintRecorder recorder;
    view.installEventFilter(&recorder);
    const Form before = view.form();
    view.run(timer2Timer);
    QApplication::processEvents();
    QRegion expected;
    for (std::size_t i = 0; i < 4; ++i) {
        expected += FormView::pixelsOf(before.gomi[i].box).toAlignedRect();
        expected += FormView::pixelsOf(view.form().gomi[i].box).toAlignedRect();
    }
    EXPECT_EQ(recorder.painted, expected);

    for (int tick = 0; tick < 20; ++tick)
        view.run(timer2Timer);
    QApplication::processEvents();
    recorder.painted = {};
    recorder.paints = 0;
    view.run(timer2Timer); // every picture has stopped: nothing changes, nothing is repainted
    QApplication::processEvents();
    EXPECT_EQ(recorder.paints, 0);

    view.run(timer3Timer); // the panel flash repaints the panel's box
    QApplication::processEvents();
    EXPECT_EQ(recorder.painted, QRegion(272, 136, 377, 393));
    view.removeEventFilter(&recorder);
}

} // namespace
} // namespace tidora
