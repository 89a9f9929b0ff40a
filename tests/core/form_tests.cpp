// The window model: its design-time description, stacking order and click routing.
#include "core/design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tidora {
namespace {

// graphicalCount + 11 = 49 gives 38 graphical controls, as many as the stacking test's positions
// reach, with gomi 3 at 37.
TEST(DesignForm, HoldsFortyNineControls)
{
    const Form form = designForm();
    // Graphical controls, plus three buttons, three text boxes and five timers.
    EXPECT_EQ(graphicalCount + 3 + 3 + 5, 49);
    EXPECT_EQ(form.bag.size(), 20u);
    EXPECT_EQ(form.ca.size(), 7u);
    // Putting each entry as a pair into a set and comparing sizes shows no control appears twice
    // in the stacking order.
    std::set<std::pair<Graphic, int>> distinct;
    for (const ControlRef ref : stackingOrder)
        distinct.insert({ref.graphic, ref.index});
    EXPECT_EQ(distinct.size(), stackingOrder.size());
}

// The three text boxes are hidden and hold state: formLoad writes the trap index into text1, a
// click writes its hole into text2, and text3 counts picks from 0.
TEST(DesignForm, WindowAndStateFields)
{
    const Form form = designForm();
    EXPECT_EQ(form.caption, "tidora");
    EXPECT_EQ(form.backColor, 0x00FFFFC0u);
    EXPECT_EQ(form.clientWidth, 13425);
    EXPECT_EQ(form.scaleHeight, 10155);
    EXPECT_EQ(Form::scaleTop(), 0);
    EXPECT_EQ(form.text1.text, "Text1");
    EXPECT_EQ(form.text2.text, "Text2");
    EXPECT_EQ(form.text3.text, "0");
    for (const TextBox* box : {&form.text1, &form.text2, &form.text3})
        EXPECT_FALSE(box->visible);
    EXPECT_EQ(form.text2.box, (Box{10560, 3720, 615, 495}));
}

// All five timers start disabled and the game's clicks enable them; timer2, which drives the
// fly-out, has an interval one tenth of the others'.
TEST(DesignForm, TimersAreDisabledWithTheirIntervals)
{
    const Form form = designForm();
    const std::array<std::pair<const Timer*, int>, 5> timers{{{&form.timer1, 500},
                                                              {&form.timer2, 50},
                                                              {&form.timer3, 500},
                                                              {&form.timer4, 500},
                                                              {&form.timer5, 500}}};
    for (const auto& [timer, interval] : timers) {
        EXPECT_EQ(timer->interval, interval);
        EXPECT_FALSE(timer->enabled);
    }
}

// The three buttons share left 11520 and size 1095 by 735, stacked by top, and their tab order
// follows that stacking.
TEST(DesignForm, ButtonsAtTheRight)
{
    const Form form = designForm();
    struct Row {
        const CommandButton* button;
        const char* caption;
        double top;
        double points;
        ButtonStyle style;
        int tabIndex;
    };
    for (const Row& row : {Row{&form.command1, "もう一度", 1560, 12, ButtonStyle::standard, 0},
                           Row{&form.command2, "おわり", 2640, 14.25, ButtonStyle::standard, 1},
                           Row{&form.command3, "HP", 3780, 14.25, ButtonStyle::graphical, 2}}) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(row.button->caption, row.caption);
        EXPECT_EQ(row.button->box, (Box{11520, row.top, 1095, 735}));
        EXPECT_EQ(row.button->font, (Font{Face::msPGothic, row.points, true}));
        EXPECT_EQ(row.button->style, row.style);
        EXPECT_EQ(row.button->tabIndex, row.tabIndex);
    }
    // Only the HP button has the graphical style, and its back colour is checked apart from the
    // table.
    EXPECT_EQ(form.command3.backColor, colours::magenta);
}

// Eight labels are checked field by field, ca[3] and ca[4] only by caption. The ca labels form the
// grade row, hidden until a win or a trap, reading left to right from ca[0] at left 3960 to ca[6]
// at 9360.
TEST(DesignForm, LabelsAsDesigned)
{
    const Form form = designForm();
    struct Row {
        const Label* label;
        const char* caption;
        Box box;
        Font font;
        Colour fore;
        BackStyle back;
        bool autoSize;
        bool visible;
    };
    const Row rows[] = {
        {&form.label1,
         "ごみステーション",
         {5280, 2160, 3255, 405},
         {Face::soeiPopS, 20.25, false},
         colours::darkRed,
         BackStyle::opaque,
         true,
         true},
        {&form.label2,
         "そこそこ",
         {0, 4320, 4095, 495},
         {Face::soeiPop, 21.75, false},
         colours::darkOlive,
         BackStyle::transparent,
         false,
         false},
        {&form.label3,
         "ごみが飛散しないようにごみステーションを修理してください。ただし一箇所だけばらまきデビルの罠がある"
         "よ",
         {1320, 360, 11415, 975},
         {Face::soeiPop, 21.75, false},
         colours::red,
         BackStyle::transparent,
         false,
         true},
        {&form.ca[0],
         "今回の成績は",
         {3960, 8520, 2265, 360},
         {Face::msPGothic, 18, true},
         colours::blue,
         BackStyle::opaque,
         true,
         false},
        {&form.ca[1],
         "V",
         {6360, 8280, 465, 720},
         {Face::soeiKakuGothic, 36, true},
         colours::teal,
         BackStyle::opaque,
         true,
         false},
        {&form.ca[2],
         "Ａ",
         {7020, 8400, 405, 525},
         {Face::msPGothic, 26.25, true},
         colours::teal,
         BackStyle::opaque,
         true,
         false},
        {&form.ca[5],
         "D",
         {8835, 8400, 375, 525},
         {Face::msPGothic, 26.25, true},
         colours::teal,
         BackStyle::opaque,
         true,
         false},
        {&form.ca[6],
         "です",
         {9360, 8520, 735, 360},
         {Face::msPGothic, 18, true},
         colours::blue,
         BackStyle::opaque,
         true,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(row.label->caption, row.caption);
        EXPECT_EQ(row.label->box, row.box);
        EXPECT_EQ(row.label->font, row.font);
        EXPECT_EQ(row.label->foreColor, row.fore);
        EXPECT_EQ(row.label->backStyle, row.back);
        EXPECT_EQ(row.label->autoSize, row.autoSize);
        EXPECT_EQ(row.label->visible, row.visible);
        EXPECT_TRUE(row.label->enabled);
    }
    EXPECT_EQ(form.label1.backColor, colours::blue);
    EXPECT_EQ(form.ca[3].caption, "B");
    EXPECT_EQ(form.ca[4].caption, "C");
}

// Each hole is blank, pale cyan, opaque, visible and enabled, lies wholly inside the panel, and
// overlaps no other hole.
TEST(DesignForm, HolesLieApartInsideThePanel)
{
    const Form form = designForm();
    EXPECT_EQ(form.bag[0].box, (Box{4560, 3240, 375, 375}));
    EXPECT_EQ(form.bag[14].box, (Box{6240, 5640, 975, 855}));
    EXPECT_EQ(form.bag[19].box, (Box{8280, 7080, 615, 255}));
    const Box panel = form.shape1.box;
    for (std::size_t i = 0; i < form.bag.size(); ++i) {
        const Label& bag = form.bag[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(bag.caption.empty());
        EXPECT_EQ(bag.backColor, colours::paleCyan);
        EXPECT_EQ(bag.backStyle, BackStyle::opaque);
        EXPECT_TRUE(bag.visible && bag.enabled);
        EXPECT_GE(bag.box.left, panel.left);
        EXPECT_GE(bag.box.top, panel.top);
        EXPECT_LE(bag.box.left + bag.box.width, panel.left + panel.width);
        EXPECT_LE(bag.box.top + bag.box.height, panel.top + panel.height);
        // Starting j at i + 1 checks each of the 190 pairs of the 20 holes once.
        for (std::size_t j = i + 1; j < form.bag.size(); ++j) {
            const Box& a = bag.box;
            const Box& b = form.bag[j].box;
            // Two boxes are apart when one ends at or before the other starts on either axis, so
            // edges that only touch count as apart, matching the hit test's exclusive right and
            // bottom edges.
            const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                               a.top + a.height <= b.top || b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << "holes " << i << " and " << j << " overlap";
        }
    }
}

TEST(DesignForm, PicturesAndPanel)
{
    const Form form = designForm();
    const Box panel{4080, 2040, 5655, 5895};
    EXPECT_EQ(form.shape1.box, panel);
    EXPECT_EQ(form.shape1.backColor, colours::blue);
    // The victory picture covers exactly the panel, so once shown it takes each click on it, as
    // the hit test below shows.
    EXPECT_EQ(form.vv.box, panel);
    EXPECT_EQ(form.vv.picture, Picture::victory);
    EXPECT_FALSE(form.vv.visible);
    EXPECT_EQ(form.de[0].box, (Box{1320, 4920, 1335, 1095}));
    EXPECT_EQ(form.de[0].picture, Picture::devil);
    EXPECT_TRUE(form.de[0].visible);
    // The beaten devil is a second, hidden picture; a win instead switches de[0]'s picture.
    EXPECT_EQ(form.de[1].picture, Picture::beatenDevil);
    EXPECT_FALSE(form.de[1].visible);
    const Box garbage[] = {{4320, 2880, 1575, 1695},
                           {7920, 2880, 1575, 1695},
                           {4320, 5280, 1575, 1695},
                           {7920, 5280, 1575, 1695}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(form.gomi[i].box, garbage[i]);
        EXPECT_EQ(form.gomi[i].picture, Picture::garbage);
        EXPECT_TRUE(form.gomi[i].visible);
    }
}

TEST(StackingOrder, FromTheGradeRowDownToTheGarbage)
{
    // Position in stackingOrder, 0 being the topmost control; a control not listed gives the
    // list's size, since std::find then returns end.
    auto position = [](Graphic g, int i) {
        return std::find(stackingOrder.begin(), stackingOrder.end(), ControlRef{g, i}) -
               stackingOrder.begin();
    };
    EXPECT_EQ(position(Graphic::ca, 0), 0);
    EXPECT_EQ(position(Graphic::ca, 6), 6);
    EXPECT_EQ(position(Graphic::vv, 0), 7);
    EXPECT_EQ(position(Graphic::label3, 0), 8);
    EXPECT_EQ(position(Graphic::de, 1), 9);
    EXPECT_EQ(position(Graphic::de, 0), 10);
    EXPECT_EQ(position(Graphic::label2, 0), 11);
    EXPECT_EQ(position(Graphic::label1, 0), 12);
    // The holes are listed in reverse, bag 19 at 13 down to bag 0 at 32, all above the panel at
    // 33, which lies above the garbage pictures.
    EXPECT_EQ(position(Graphic::bag, 19), 13);
    EXPECT_EQ(position(Graphic::bag, 0), 32);
    EXPECT_EQ(position(Graphic::shape1, 0), 33);
    EXPECT_EQ(position(Graphic::gomi, 0), 34);
    EXPECT_EQ(position(Graphic::gomi, 3), 37);
}

TEST(HitTest, TopmostVisibleControlTakesThePoint)
{
    // hitTest gives the topmost visible control containing the point; bagClickedAt gives a hole
    // index only when that control is an enabled hole. 187 is half of hole 0's width of 375,
    // rounded down.
    Form form = designForm();
    // Centre of hole 0, which lies over garbage picture 0 and the panel.
    const double x = 4560 + 187;
    const double y = 3240 + 187;
    EXPECT_EQ(hitTest(form, x, y), (ControlRef{Graphic::bag, 0}));
    EXPECT_EQ(bagClickedAt(form, x, y), 0);

    // Between holes: the panel swallows it, though a garbage picture lies beneath.
    EXPECT_EQ(hitTest(form, 4400, 3000), (ControlRef{Graphic::shape1, 0}));
    EXPECT_EQ(bagClickedAt(form, 4400, 3000), std::nullopt);

    // The sign lies on the panel; the message line and the devil swallow clicks too.
    EXPECT_EQ(hitTest(form, 5400, 2200), (ControlRef{Graphic::label1, 0}));
    EXPECT_EQ(hitTest(form, 2000, 500), (ControlRef{Graphic::label3, 0}));
    EXPECT_EQ(hitTest(form, 1400, 5000), (ControlRef{Graphic::de, 0}));
    EXPECT_EQ(hitTest(form, 100, 100), std::nullopt);
    EXPECT_EQ(bagClickedAt(form, 100, 100), std::nullopt);

    // The box edges: left and top belong to the box, right and bottom do not.
    EXPECT_EQ(bagClickedAt(form, 4560, 3240), 0);
    // 4560 + 375 = 4935 is hole 0's right edge, which lies outside it, so the point falls to the
    // panel.
    EXPECT_EQ(bagClickedAt(form, 4560 + 375, 3240), std::nullopt);
}

TEST(HitTest, HiddenControlsAreTransparentAndDisabledHolesSwallow)
{
    Form form = designForm();
    const double x = 6840 + 200; // hole 3
    const double y = 4200 + 200;

    // A disabled hole is still hit, so it swallows the click and no hole is reported.
    form.bag[3].enabled = false;
    EXPECT_EQ(hitTest(form, x, y), (ControlRef{Graphic::bag, 3}));
    EXPECT_EQ(bagClickedAt(form, x, y), std::nullopt);

    form.bag[3].enabled = true;
    form.bag[3].visible = false;
    EXPECT_EQ(hitTest(form, x, y), (ControlRef{Graphic::shape1, 0}));
    EXPECT_EQ(bagClickedAt(form, x, y), std::nullopt);

    form.bag[3].visible = true;
    // The victory picture stacks above the holes, so once shown no hole can be clicked.
    form.vv.visible = true;
    EXPECT_EQ(hitTest(form, x, y), (ControlRef{Graphic::vv, 0}));
    EXPECT_EQ(bagClickedAt(form, x, y), std::nullopt);

    // The grade row lies over a garbage picture that has flown out below the panel.
    form.vv.visible = false;
    form.ca[2].visible = true;
    form.gomi[2].box.top = 8460;
    // The point lies in ca[2]'s box, left 7020 and top 8400, 405 by 525.
    EXPECT_EQ(hitTest(form, 7100, 8500), (ControlRef{Graphic::ca, 2}));
    form.ca[2].visible = false;
    // (4400, 8600) also lies in ca[0]'s box, but ca[0] is hidden from the design, so the moved
    // garbage picture at top 8460 takes it.
    EXPECT_EQ(hitTest(form, 4400, 8600), (ControlRef{Graphic::gomi, 2}));
}

} // namespace
} // namespace tidora
