// Every arrangement of the window: all controls inside it, no new overlaps, the panel a scaled copy
// of the design's, phone-sized targets, and a turn mid-game that keeps the game.
#include "core/arrangements.h"
#include "core/design.h"
#include "core/effects/effect_timers.h"
#include "headless_front_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tidora {
namespace {

constexpr Arrangement allArrangements[] = {Arrangement::design, Arrangement::portrait,
                                           Arrangement::landscape};

std::string nameOf(Arrangement a)
{
    return std::string(arrangementName(a));
}

struct Placed {
    std::string name;
    Box box;
};

// Every control that has a place: buttons, state fields and the graphical controls.
std::vector<Placed> everyControl(const Form& form)
{
    std::vector<Placed> all{{"command1", form.command1.box}, {"command2", form.command2.box},
                            {"command3", form.command3.box}, {"text1", form.text1.box},
                            {"text2", form.text2.box},       {"text3", form.text3.box}};
    for (const ControlRef ref : stackingOrder)
        all.push_back({std::to_string(static_cast<int>(ref.graphic)) + "/" + std::to_string(ref.index),
                       boxOf(form, ref)});
    return all;
}

bool overlap(const Box& a, const Box& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

double overlapArea(const Box& a, const Box& b)
{
    const double w = std::max(0.0, std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left));
    const double h = std::max(0.0, std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top));
    return w * h;
}

// The share of a picture a player sees: inside the client area, and not under the opaque station
// panel (which lies above the garbage).
double visibleShare(const Box& box, double width, double height, const Box& panel)
{
    const Box client{0, 0, width, height};
    const Box onScreen{std::max(box.left, 0.0), std::max(box.top, 0.0),
                       std::max(0.0, std::min(box.left + box.width, width) - std::max(box.left, 0.0)),
                       std::max(0.0, std::min(box.top + box.height, height) - std::max(box.top, 0.0))};
    return (overlapArea(box, client) - overlapArea(onScreen, panel)) / (box.width * box.height);
}

TEST(Arrangements, EveryControlInsideNoNewOverlapAndThePanelAScaledCopy)
{
    const Form design = designForm();
    const std::vector<Placed> designed = everyControl(design);
    for (const Arrangement arrangement : allArrangements) {
        SCOPED_TRACE(nameOf(arrangement));
        const Form form = arrangedForm(arrangement);
        const Extent client = referenceSize(arrangement);
        EXPECT_EQ(form.clientWidth, client.width);
        EXPECT_EQ(form.scaleHeight, client.height);
        const std::vector<Placed> placed = everyControl(form);
        const Box whole{0, 0, client.width, client.height};
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_TRUE(whole.covers(placed[i].box)) << placed[i].name;
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                if (overlap(placed[i].box, placed[j].box)) {
                    EXPECT_TRUE(overlap(designed[i].box, designed[j].box))
                        << placed[i].name << " " << placed[j].name;
                }
            }
        }
        // Everything else is the design's: captions, fonts, colours, pictures, visibility.
        Form samePlaces = form;
        samePlaces.clientWidth = design.clientWidth;
        samePlaces.scaleHeight = design.scaleHeight;
        const auto boxesOf = [](Form& f) {
            std::vector<Box*> boxes{&f.command1.box, &f.command2.box, &f.command3.box, &f.text1.box,
                                    &f.text2.box,    &f.text3.box,    &f.label1.box,   &f.label2.box,
                                    &f.label3.box,   &f.vv.box,       &f.shape1.box};
            for (Label& l : f.bag)
                boxes.push_back(&l.box);
            for (Label& l : f.ca)
                boxes.push_back(&l.box);
            for (PictureBox& p : f.de)
                boxes.push_back(&p.box);
            for (PictureBox& p : f.gomi)
                boxes.push_back(&p.box);
            return boxes;
        };
        Form designCopy = design;
        const std::vector<Box*> mine = boxesOf(samePlaces);
        const std::vector<Box*> theirs = boxesOf(designCopy);
        for (std::size_t i = 0; i < mine.size(); ++i)
            *mine[i] = *theirs[i];
        EXPECT_EQ(samePlaces, design);

        // The panel and what lies on it: the design's, moved and scaled as one.
        const double scale = form.shape1.box.width / design.shape1.box.width;
        EXPECT_NEAR(form.shape1.box.height / design.shape1.box.height, scale, 1e-9);
        EXPECT_EQ(form.vv.box, form.shape1.box);
        const auto onPanel = [](const Box& box, const Box& panel, double s) {
            return Box{(box.left - panel.left) / s, (box.top - panel.top) / s, box.width / s, box.height / s};
        };
        for (std::size_t i = 0; i < bagCount; ++i) {
            const Box mineOnPanel = onPanel(form.bag[i].box, form.shape1.box, scale);
            const Box designOnPanel = onPanel(design.bag[i].box, design.shape1.box, 1);
            EXPECT_NEAR(mineOnPanel.left, designOnPanel.left, 1e-6) << i;
            EXPECT_NEAR(mineOnPanel.top, designOnPanel.top, 1e-6) << i;
            EXPECT_NEAR(mineOnPanel.width, designOnPanel.width, 1e-6) << i;
            EXPECT_NEAR(mineOnPanel.height, designOnPanel.height, 1e-6) << i;
        }
        // The garbage lies hidden under the opaque panel, and is not drawn.
        for (const PictureBox& garbage : form.gomi)
            EXPECT_TRUE(form.shape1.box.covers(garbage.box));
        for (const ControlRef ref : paintList(form))
            EXPECT_NE(ref.graphic, Graphic::gomi);
        EXPECT_TRUE(form.shape1.box.covers(form.label1.box));
    }
}

TEST(Arrangements, TheDesignIsTheDesign)
{
    EXPECT_EQ(arrangedForm(Arrangement::design), designForm());
    EXPECT_EQ(referenceSize(Arrangement::design), (Extent{designClientWidth, designClientHeight}));
}

// WCAG 2.5.8: a target of 24 x 24 CSS pixels, or, for a smaller one, a 24 px circle on its centre
// that meets no other target and no other small target's circle.
bool holesMeetTargetSpacing(const Form& form, double cssPerTwip)
{
    std::vector<Box> holes;
    for (const Label& hole : form.bag)
        holes.push_back({hole.box.left * cssPerTwip, hole.box.top * cssPerTwip, hole.box.width * cssPerTwip,
                         hole.box.height * cssPerTwip});
    const auto small = [](const Box& b) { return b.width < 24 || b.height < 24; };
    for (std::size_t i = 0; i < holes.size(); ++i) {
        if (!small(holes[i]))
            continue;
        const double cx = holes[i].left + holes[i].width / 2;
        const double cy = holes[i].top + holes[i].height / 2;
        for (std::size_t j = 0; j < holes.size(); ++j) {
            if (j == i)
                continue;
            const Box& other = holes[j];
            const double dx = std::max({other.left - cx, 0.0, cx - other.left - other.width});
            const double dy = std::max({other.top - cy, 0.0, cy - other.top - other.height});
            if (std::hypot(dx, dy) < 12)
                return false;
            if (small(other) &&
                std::hypot(cx - other.left - other.width / 2, cy - other.top - other.height / 2) < 24)
                return false;
        }
    }
    return true;
}

TEST(Arrangements, PhonesGetACompactArrangementWithFingerSizedTargets)
{
    struct Screen {
        double width, height;
        Arrangement expected;
    };
    // Phones in CSS pixels, upright and on their side, and desktop-sized viewports.
    for (const Screen& screen :
         {Screen{360, 640, Arrangement::portrait}, Screen{375, 667, Arrangement::portrait},
          Screen{390, 844, Arrangement::portrait}, Screen{412, 915, Arrangement::portrait},
          Screen{430, 932, Arrangement::portrait}, Screen{640, 360, Arrangement::landscape},
          Screen{667, 375, Arrangement::landscape}, Screen{844, 390, Arrangement::landscape},
          Screen{932, 430, Arrangement::landscape}, Screen{895, 677, Arrangement::design},
          Screen{1280, 1024, Arrangement::design}, Screen{1366, 657, Arrangement::design},
          Screen{768, 1024, Arrangement::design}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        const Arrangement arrangement = arrangementFor(screen.width, screen.height);
        EXPECT_EQ(arrangement, screen.expected);
        if (arrangement == Arrangement::design)
            continue;
        const Form form = arrangedForm(arrangement);
        const double scale = fitScale(arrangement, screen.width, screen.height);
        const double cssPerTwip = scale / 15;
        // The whole game on screen.
        EXPECT_LE(form.clientWidth * cssPerTwip, screen.width + 1e-9);
        EXPECT_LE(form.scaleHeight * cssPerTwip, screen.height + 1e-9);
        // The panel as large as the screen allows.
        if (arrangement == Arrangement::portrait)
            EXPECT_GE(form.shape1.box.width * cssPerTwip, 0.9 * screen.width);
        else
            EXPECT_GE(form.shape1.box.height * cssPerTwip, 0.8 * screen.height);
        EXPECT_TRUE(holesMeetTargetSpacing(form, cssPerTwip));
        for (const CommandButton* button : {&form.command1, &form.command2, &form.command3}) {
            EXPECT_GE(button->box.width * cssPerTwip, 44);
            EXPECT_GE(button->box.height * cssPerTwip, 44);
        }
    }
}

// Every screen a phone can be, down to its shortest side of 320 CSS pixels (320 x 480 upright,
// 480 x 320 on its side), and every desktop window beyond: the arrangement it gets, at the scale it
// fits, has holes a finger can hit by WCAG 2.5.8, as the common phones' do.
TEST(Arrangements, EveryScreenDownTo320PixelsASideHasHolesAFingerCanHit)
{
    for (double width = 320; width <= 2000; width += 8) {
        for (double height = 320; height <= 1400; height += 8) {
            const Arrangement arrangement = arrangementFor(width, height);
            const double cssPerTwip = fitScale(arrangement, width, height) / 15;
            EXPECT_TRUE(holesMeetTargetSpacing(arrangedForm(arrangement), cssPerTwip))
                << width << " x " << height << " " << arrangementName(arrangement);
        }
    }
}

// Springs the trap and lets the fly-out run until it sleeps.
void flyOutToRest(Session& session, HeadlessFrontEnd& frontEnd, int trap)
{
    session.pressHole(trap);
    for (int tick = 0; tick < 100000 && frontEnd.runs(TimerName::timer2); ++tick)
        session.tick(TimerName::timer2);
    ASSERT_FALSE(frontEnd.runs(TimerName::timer2));
}

TEST(Arrangements, TheGarbageComesToRestInViewOnePictureInEachQuarter)
{
    struct Case {
        Arrangement arrangement;
        double width, height; // twips
    };
    for (const Case& c :
         {Case{Arrangement::design, 13425, 10155}, Case{Arrangement::design, 13425, 40000},
          Case{Arrangement::design, 30000, 10155}, Case{Arrangement::design, 9000, 10155},
          Case{Arrangement::portrait, 5850, 10200}, Case{Arrangement::portrait, 5850, 14000},
          Case{Arrangement::portrait, 5850, 30000}, Case{Arrangement::landscape, 10680, 5400},
          Case{Arrangement::landscape, 13000, 5400}, Case{Arrangement::landscape, 10680, 9000},
          Case{Arrangement::design, 13425, 9000}, Case{Arrangement::design, 12855, 9120}}) {
        SCOPED_TRACE(nameOf(c.arrangement) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        HeadlessFrontEnd frontEnd;
        Session session(frontEnd, fixedDraw(19));
        session.arrange(c.arrangement);
        session.start();
        session.setClientSize(c.width, c.height);
        flyOutToRest(session, frontEnd, 19);
        const Form& form = session.form();
        // Each picture in its quarter: of the client area where the play area spans its width, and
        // in any case around the station panel's centre, which is where they fly out from.
        const Box& panel = form.shape1.box;
        const double middleX =
            c.width <= 1.5 * referenceSize(c.arrangement).width ? c.width / 2 : panel.left + panel.width / 2;
        for (std::size_t i = 0; i < garbageCount; ++i) {
            const Box& box = form.gomi[i].box;
            EXPECT_GE(visibleShare(box, c.width, c.height, form.shape1.box), 0.5) << i;
            const bool left = box.left + box.width / 2 < middleX;
            const bool top = box.top + box.height / 2 < c.height / 2;
            EXPECT_EQ(left, i % 2 == 0) << i;
            EXPECT_EQ(top, i < 2) << i;
        }
    }
}

TEST(Arrangements, TheDesignSizedWindowsGarbageRestsWhereItAlwaysDid)
{
    HeadlessGame game(fixedDraw(19));
    flyOutToRest(game.session, game.frontEnd, 19);
    const Form& form = game.session.form();
    EXPECT_EQ(form.gomi[0].box.top, 0);
    EXPECT_EQ(form.gomi[0].box.left, 2880);
    EXPECT_EQ(form.gomi[1].box.left, 9360);
    EXPECT_EQ(form.gomi[2].box.top, 8520);
    EXPECT_EQ(form.gomi[2].box.left, 2700);
    EXPECT_EQ(form.gomi[3].box.left, 9540);
}

TEST(FlyOut, TheSidewaysStepStopsAtTheSideEdge)
{
    Form form = designForm();
    form.clientWidth = 5000;
    form.gomi[2].box.left = 40;   // 90 to the left would leave the client area
    form.gomi[3].box.left = 3400; // 90 to the right too (3400 + 1575 + 90 > 5000)
    form.gomi[0].box.left = -500; // already beyond the edge: it stays there
    timer2Timer(form);
    EXPECT_EQ(form.gomi[2].box.left, 0);
    EXPECT_EQ(form.gomi[3].box.left, 5000 - 1575);
    EXPECT_EQ(form.gomi[0].box.left, -500);
    EXPECT_EQ(form.gomi[2].box.top, 5280 + 180); // the vertical step is unchanged
}

TEST(Arrangements, ATurnMidGameKeepsTheGame)
{
    HeadlessFrontEnd frontEnd;
    Session session(frontEnd, fixedDraw(19));
    session.arrange(Arrangement::portrait);
    session.start();
    session.pressHole(3);
    session.pressHole(5);
    session.pressHole(19); // the trap
    for (int tick = 0; tick < 6; ++tick)
        session.tick(TimerName::timer2); // the garbage mid-flight
    session.tick(TimerName::timer3);     // the panel pink
    session.tick(TimerName::timer4);     // the grade letter red
    const Form before = session.form();
    const auto running = frontEnd.running;

    session.arrange(Arrangement::landscape);
    Form after = session.form();
    EXPECT_EQ(after.text1.text, before.text1.text);
    EXPECT_EQ(after.text2.text, before.text2.text);
    EXPECT_EQ(after.text3.text, before.text3.text);
    EXPECT_EQ(after.shape1.backColor, before.shape1.backColor);
    EXPECT_EQ(after.label2.caption, before.label2.caption);
    EXPECT_TRUE(after.label2.visible);
    for (std::size_t i = 0; i < bagCount; ++i) {
        EXPECT_EQ(after.bag[i].backColor, before.bag[i].backColor) << i;
        EXPECT_EQ(after.bag[i].enabled, before.bag[i].enabled) << i;
    }
    for (std::size_t i = 0; i < gradeRowCount; ++i) {
        EXPECT_EQ(after.ca[i].foreColor, before.ca[i].foreColor) << i;
        EXPECT_EQ(after.ca[i].visible, before.ca[i].visible) << i;
        // The sizes measured from the captions stay.
        EXPECT_EQ(after.ca[i].box.width, before.ca[i].box.width) << i;
    }
    EXPECT_EQ(frontEnd.running, running);
    // The garbage keeps its place relative to the panel, scaled with it.
    const double k = after.shape1.box.width / before.shape1.box.width;
    for (std::size_t i = 0; i < garbageCount; ++i) {
        const Box& was = before.gomi[i].box;
        const Box& is = after.gomi[i].box;
        EXPECT_NEAR(is.width, was.width * k, 1e-9);
        const double expectedLeft = after.shape1.box.left + (was.left - before.shape1.box.left) * k;
        const double expectedTop = after.shape1.box.top + (was.top - before.shape1.box.top) * k;
        // ...unless that place lies beyond the edge the picture flies to.
        if (i < 2)
            EXPECT_NEAR(is.top, std::max(expectedTop, 0.0), 1e-9) << i;
        else
            EXPECT_NEAR(is.top, std::min(expectedTop, after.scaleHeight - is.height), 1e-9) << i;
        EXPECT_NEAR(is.left, std::clamp(expectedLeft, 0.0, after.clientWidth - is.width), 1e-9) << i;
    }
    // Then it flies on to the new edges, and the game goes on there: back and forth once more.
    flyOutToRest(session, frontEnd, 19);
    session.arrange(Arrangement::portrait);
    session.setClientSize(5850, 12000);
    flyOutToRest(session, frontEnd, 19);
    for (std::size_t i = 0; i < garbageCount; ++i)
        EXPECT_GE(visibleShare(session.form().gomi[i].box, 5850, 12000, session.form().shape1.box), 0.5) << i;
}

TEST(Arrangements, NewWindowsAreBuiltInTheSessionsArrangement)
{
    HeadlessGame game(fixedDraw(19));
    game.session.arrange(Arrangement::landscape);
    EXPECT_EQ(game.session.form().shape1.box, arrangedForm(Arrangement::landscape).shape1.box);
    game.session.pressButton(ButtonName::command1);
    Form expected = arrangedForm(Arrangement::landscape);
    EXPECT_EQ(game.session.form().command3.box, expected.command3.box);
    EXPECT_EQ(game.session.form().bag, expected.bag);
    // A press made before a turn makes no click after it.
    const Box hole = game.session.form().bag[4].box;
    game.session.pointerPress(hole.left + 1, hole.top + 1, PointerButton::left);
    game.session.arrange(Arrangement::portrait);
    game.session.arrange(Arrangement::landscape);
    game.session.pointerRelease(hole.left + 1, hole.top + 1, PointerButton::left);
    EXPECT_EQ(game.session.form().text2.text, "Text2");
}

TEST(Session, EachFingerClicksItsOwnHole)
{
    HeadlessGame game(fixedDraw(19));
    Session& session = game.session;
    const auto centre = [&session](int k) {
        const Box& b = session.form().bag.at(static_cast<std::size_t>(k)).box;
        return std::pair{b.left + b.width / 2, b.top + b.height / 2};
    };
    // A down on 3, B down on 5, A up, B up: both holes are repaired.
    session.pointerPress(centre(3).first, centre(3).second, PointerButton::left, 11);
    session.pointerPress(centre(5).first, centre(5).second, PointerButton::left, 12);
    session.pointerRelease(centre(3).first, centre(3).second, PointerButton::left, 11);
    session.pointerRelease(centre(5).first, centre(5).second, PointerButton::left, 12);
    EXPECT_EQ(session.form().text3.text, "2");
    EXPECT_EQ(session.form().bag[3].backColor, colours::blue);
    EXPECT_EQ(session.form().bag[5].backColor, colours::blue);

    // Five fingers at once, each on its own hole, released in another order: five repairs.
    const int holes[] = {0, 1, 2, 4, 6};
    for (int f = 0; f < 5; ++f)
        session.pointerPress(centre(holes[f]).first, centre(holes[f]).second, PointerButton::left, 20 + f);
    for (int f = 4; f >= 0; --f)
        session.pointerRelease(centre(holes[f]).first, centre(holes[f]).second, PointerButton::left, 20 + f);
    EXPECT_EQ(session.form().text3.text, "7");

    // A finger released over another finger's hole clicks nothing; a cancelled one neither.
    session.pointerPress(centre(7).first, centre(7).second, PointerButton::left, 30);
    session.pointerPress(centre(8).first, centre(8).second, PointerButton::left, 31);
    session.pointerRelease(centre(8).first, centre(8).second, PointerButton::left, 30);
    session.pointerCancel(31);
    session.pointerRelease(centre(8).first, centre(8).second, PointerButton::left, 31);
    EXPECT_EQ(session.form().text3.text, "7");
}

} // namespace
} // namespace tidora
