// The design-time description of the game window, written once as data.
#include "core/design.h"

#include <string_view>

namespace tidora {

namespace {

// Label's data with a string_view caption, so labels can be written as constant records; makeLabel
// copies one into a Label that is always enabled.
struct LabelRecord {
    Box box;
    std::string_view caption;
    Font font;
    Colour foreColor;
    Colour backColor;
    BackStyle backStyle;
    bool autoSize;
    bool visible;
};

constexpr Font msPGothic(double points, bool bold = false)
{
    return {Face::msPGothic, points, bold};
}

// clang-format off
constexpr LabelRecord label1Record{
    {5280, 2160, 3255, 405}, "ごみステーション", {Face::soeiPopS, 20.25, false},
    colours::darkRed, colours::blue, BackStyle::opaque, true, true};
constexpr LabelRecord label2Record{
    {0, 4320, 4095, 495}, "そこそこ", {Face::soeiPop, 21.75, false},
    colours::darkOlive, colours::paleCyan, BackStyle::transparent, false, false};
constexpr LabelRecord label3Record{
    {1320, 360, 11415, 975},
    "ごみが飛散しないようにごみステーションを修理してください。ただし一箇所だけばらまきデビルの罠があるよ",
    {Face::soeiPop, 21.75, false},
    colours::red, colours::paleCyan, BackStyle::transparent, false, true};

// The grade row: box, caption, font, text colour, back colour, back style, auto-size, visible.
constexpr std::array<LabelRecord, gradeRowCount> gradeRowRecords{{
    {{3960, 8520, 2265, 360}, "今回の成績は", msPGothic(18, true),                colours::blue, colours::paleCyan, BackStyle::opaque, true, false},
    {{6360, 8280, 465, 720},  "V",            {Face::soeiKakuGothic, 36, true},   colours::teal, colours::paleCyan, BackStyle::opaque, true, false},
    {{7020, 8400, 405, 525},  "Ａ",           msPGothic(26.25, true),             colours::teal, colours::paleCyan, BackStyle::opaque, true, false},
    {{7635, 8400, 375, 525},  "B",            msPGothic(26.25, true),             colours::teal, colours::paleCyan, BackStyle::opaque, true, false},
    {{8235, 8400, 375, 525},  "C",            msPGothic(26.25, true),             colours::teal, colours::paleCyan, BackStyle::opaque, true, false},
    {{8835, 8400, 375, 525},  "D",            msPGothic(26.25, true),             colours::teal, colours::paleCyan, BackStyle::opaque, true, false},
    {{9360, 8520, 735, 360},  "です",         msPGothic(18, true),                colours::blue, colours::paleCyan, BackStyle::opaque, true, false},
}};
// clang-format on

constexpr std::array<Box, bagCount> bagBoxes{{
    {4560, 3240, 375, 375}, {5520, 3240, 375, 735}, {6480, 3120, 255, 615}, {6840, 4200, 495, 495},
    {7680, 3600, 375, 375}, {8640, 3840, 255, 615}, {8640, 3000, 855, 375}, {4680, 4200, 255, 375},
    {4560, 5160, 375, 255}, {5400, 5040, 615, 375}, {5880, 4320, 495, 375}, {7440, 4920, 735, 375},
    {8520, 5160, 375, 375}, {4800, 6240, 615, 255}, {6240, 5640, 975, 855}, {7920, 6120, 1335, 375},
    {4680, 6960, 255, 375}, {6120, 6840, 255, 735}, {7320, 6960, 615, 615}, {8280, 7080, 615, 255},
}};

// The panel's box serves both the blue shape and the hidden victory picture, so that picture lies
// exactly over the panel.
constexpr Box panelBox{4080, 2040, 5655, 5895};
constexpr Box devilBox{1320, 4920, 1335, 1095};
// The beaten devil has the devil's left and size, 1080 twips lower, and starts hidden.
constexpr Box beatenDevilBox{1320, 6000, 1335, 1095};
constexpr std::array<Box, garbageCount> garbageBoxes{{
    {4320, 2880, 1575, 1695},
    {7920, 2880, 1575, 1695},
    {4320, 5280, 1575, 1695},
    {7920, 5280, 1575, 1695},
}};

// Label's fields in declaration order; the final true is enabled, which no record sets.
Label makeLabel(const LabelRecord& r)
{
    return Label{
        r.box, std::string(r.caption), r.font, r.foreColor, r.backColor, r.backStyle, r.autoSize, r.visible,
        true};
}

// Each bag is the same blank pale-cyan 9-point opaque label, differing only in its box.
Label makeBag(const Box& box)
{
    return Label{box,   {},   msPGothic(9), colours::windowText, colours::paleCyan, BackStyle::opaque,
                 false, true, true};
}

// All three buttons share left 11520 and size 1095 by 735; only the top, caption, point size and
// tab index differ, and each starts standard with back colour 0.
CommandButton makeButton(double top, std::string_view caption, double points, int tabIndex)
{
    return CommandButton{{11520, top, 1095, 735},
                         std::string(caption),
                         msPGothic(points, true),
                         ButtonStyle::standard,
                         0,
                         tabIndex};
}

// Text boxes start hidden, in 9-point MS PGothic.
TextBox makeTextBox(Box box, std::string_view text)
{
    return TextBox{box, std::string(text), msPGothic(9), false};
}

// Replaces a caption with its translation in place; called only for the captions listed below.
void putInto(std::string& caption, const Language& language)
{
    caption = std::string(language.translate(caption));
}

} // namespace

Form designForm(const Language& language)
{
    Form form;
    form.language = language;
    form.caption = "tidora";
    form.backColor = colours::paleCyan;
    form.clientWidth = designClientWidth;
    form.scaleHeight = designClientHeight;

    // Tops 1560, 2640 and 3780 stack the buttons down the right side; tab indexes 0 to 2 follow
    // that order.
    form.command1 = makeButton(1560, "もう一度", 12, 0);
    form.command2 = makeButton(2640, "おわり", 14.25, 1);
    form.command3 = makeButton(3780, "HP", 14.25, 2);
    // Only the HP button is graphical, with a magenta back colour.
    form.command3.style = ButtonStyle::graphical;
    form.command3.backColor = colours::magenta;

    // Every timer starts disabled; timer2 is the only one at 50 ms, the others run at 500 ms.
    form.timer1 = {500, false};
    form.timer2 = {50, false};
    form.timer3 = {500, false};
    form.timer4 = {500, false};
    form.timer5 = {500, false};

    // All three text boxes start hidden; text3 holds "0".
    form.text1 = makeTextBox({10560, 2760, 615, 615}, "Text1");
    form.text2 = makeTextBox({10560, 3720, 615, 495}, "Text2");
    form.text3 = makeTextBox({10560, 4680, 615, 615}, "0");

    form.label1 = makeLabel(label1Record);
    form.label2 = makeLabel(label2Record);
    form.label3 = makeLabel(label3Record);
    for (std::size_t i = 0; i < gradeRowRecords.size(); ++i)
        form.ca[i] = makeLabel(gradeRowRecords[i]);
    for (std::size_t i = 0; i < bagBoxes.size(); ++i)
        form.bag[i] = makeBag(bagBoxes[i]);

    // Of the two devils only the first starts visible; the victory picture starts hidden over the
    // panel's box.
    form.vv = {panelBox, Picture::victory, false};
    form.de[0] = {devilBox, Picture::devil, true};
    form.de[1] = {beatenDevilBox, Picture::beatenDevil, false};
    for (std::size_t i = 0; i < garbageBoxes.size(); ++i)
        form.gomi[i] = {garbageBoxes[i], Picture::garbage, true};

    form.shape1 = {panelBox, colours::blue, colours::windowText, true};

    // The design language keeps every caption as written. Any other translates only the listed
    // captions: the title, the three buttons, label1 to label3 and the grade row's first and last
    // labels ("今回の成績は", "です"); the grade letters between them, the blank bags and the text boxes
    // are left alone.
    if (!language.isDesign()) {
        for (std::string* caption : {&form.caption, &form.command1.caption, &form.command2.caption,
                                     &form.command3.caption, &form.label1.caption, &form.label2.caption,
                                     &form.label3.caption, &form.ca.front().caption, &form.ca.back().caption})
            putInto(*caption, language);
    }
    return form;
}

} // namespace tidora
