// The arrangements' places and sizes, and how a window moves from one to another.
#include "core/arrangements.h"

#include "core/design.h"
#include "core/screen_units.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tidora {

namespace {

// The compact arrangements are drawn in design pixels.
constexpr double twips(double designPixel)
{
    return designPixels.twips(designPixel);
}

constexpr Box pixels(double left, double top, double width, double height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

// Where the controls outside the station panel stand, and where the panel goes.
struct Layout {
    Extent client;
    Box panel; // the station panel's box; what lies on it follows
    Box message;
    Box taunt;
    std::array<Box, devilCount> devils;
    std::array<Box, gradeRowCount> gradeRow;
    std::array<Box, 3> buttons;     // もう一度, おわり, HP
    std::array<Box, 3> stateFields; // hidden for good: anywhere out of the way
};

constexpr Box designPanel{4080, 2040, 5655, 5895};

constexpr Box scaledPanel(double left, double top, double scale)
{
    return {twips(left), twips(top), designPanel.width * scale, designPanel.height * scale};
}

// The grade row's labels take the sizes their captions measure in the stand-in faces.
// clang-format off
constexpr Layout portraitLayout{
    {twips(390), twips(680)},
    scaledPanel(6, 230, 1.0),
    pixels(4, 4, 382, 124),
    pixels(100, 134, 273, 33),
    {pixels(4, 134, 89, 73), pixels(4, 134, 89, 73)},
    // One line below the panel, as in the design, with the gaps drawn in.
    {pixels(6, 645, 146, 25), pixels(158, 629, 40, 48), pixels(204, 637, 29, 35), pixels(239, 637, 25, 35),
     pixels(270, 637, 29, 35), pixels(305, 637, 28, 35), pixels(339, 645, 47, 24)},
    {pixels(104, 172, 78, 52), pixels(206, 172, 78, 52), pixels(308, 172, 78, 52)},
    {pixels(4, 212, 10, 10), pixels(18, 212, 10, 10), pixels(32, 212, 10, 10)},
};

constexpr Layout landscapeLayout{
    {twips(712), twips(360)},
    scaledPanel(302, 13, 0.85),
    pixels(4, 4, 294, 152),
    pixels(14, 241, 273, 33),
    {pixels(4, 278, 89, 73), pixels(4, 278, 89, 73)},
    // Two lines left of the panel, between the message and the taunt line: the lead-in, then the
    // letters and the closing word. The corners stay free for the garbage, which comes to rest
    // there beside the panel.
    {pixels(78, 162, 146, 25), pixels(37, 190, 40, 48), pixels(83, 198, 29, 35), pixels(118, 198, 25, 35),
     pixels(149, 198, 29, 35), pixels(184, 198, 28, 35), pixels(218, 206, 47, 24)},
    {pixels(628, 100, 78, 52), pixels(628, 156, 78, 52), pixels(628, 212, 78, 52)},
    {pixels(628, 270, 10, 10), pixels(642, 270, 10, 10), pixels(656, 270, 10, 10)},
};
// clang-format on

Layout layoutOf(const Form& form)
{
    Layout layout{{form.clientWidth, form.scaleHeight},
                  form.shape1.box,
                  form.label3.box,
                  form.label2.box,
                  {},
                  {},
                  {form.command1.box, form.command2.box, form.command3.box},
                  {form.text1.box, form.text2.box, form.text3.box}};
    for (std::size_t i = 0; i < devilCount; ++i)
        layout.devils[i] = form.de[i].box;
    for (std::size_t i = 0; i < gradeRowCount; ++i)
        layout.gradeRow[i] = form.ca[i].box;
    return layout;
}

const Layout& layoutOf(Arrangement arrangement)
{
    static const Layout design = layoutOf(designForm());
    switch (arrangement) {
    case Arrangement::portrait:
        return portraitLayout;
    case Arrangement::landscape:
        return landscapeLayout;
    case Arrangement::design:
        break;
    }
    return design;
}

// A point of one panel's box at the same place of another's.
struct PanelMap {
    Box from;
    Box to;
    [[nodiscard]] double scale() const { return to.width / from.width; }
    [[nodiscard]] double x(double x) const { return to.left + (x - from.left) * scale(); }
    [[nodiscard]] double y(double y) const { return to.top + (y - from.top) * scale(); }
    [[nodiscard]] Box box(const Box& b) const
    {
        return {x(b.left), y(b.top), b.width * scale(), b.height * scale()};
    }
};

// A label keeps the size its caption gave it; others take the arrangement's.
void place(Label& label, const Box& box)
{
    label.box.left = box.left;
    label.box.top = box.top;
    if (!label.autoSize) {
        label.box.width = box.width;
        label.box.height = box.height;
    }
}

// Garbage beyond the edge it flies to, or beyond a side, is brought back to that edge: there it
// rests, in view, as it would have come to rest in this client area.
void bringInside(PictureBox& garbage, bool upper, const Extent& client)
{
    Box& box = garbage.box;
    if (upper)
        box.top = std::max(box.top, Form::scaleTop());
    else
        box.top = std::min(box.top, client.height - box.height);
    box.left = std::clamp(box.left, 0.0, std::max(0.0, client.width - box.width));
}

} // namespace

std::string_view arrangementName(Arrangement arrangement)
{
    switch (arrangement) {
    case Arrangement::design:
        return "design";
    case Arrangement::portrait:
        return "portrait";
    case Arrangement::landscape:
        return "landscape";
    }
    return {};
}

Extent referenceSize(Arrangement arrangement)
{
    return layoutOf(arrangement).client;
}

Extent minimumClientSize(Arrangement arrangement)
{
    constexpr double margin = twips(8);
    const Layout& layout = layoutOf(arrangement);
    double right = 0;
    double bottom = 0;
    const auto reach = [&right, &bottom](const Box& box) {
        right = std::max(right, box.left + box.width);
        bottom = std::max(bottom, box.top + box.height);
    };
    for (const Box* box : {&layout.panel, &layout.message, &layout.taunt})
        reach(*box);
    std::for_each(layout.devils.begin(), layout.devils.end(), reach);
    std::for_each(layout.gradeRow.begin(), layout.gradeRow.end(), reach);
    std::for_each(layout.buttons.begin(), layout.buttons.end(), reach);
    return {std::min(right + margin, layout.client.width), std::min(bottom + margin, layout.client.height)};
}

double panelScale(Arrangement arrangement)
{
    return layoutOf(arrangement).panel.width / designPanel.width;
}

double fitScale(Arrangement arrangement, double width, double height)
{
    const Extent size = referenceSize(arrangement);
    const double fit = std::min(twips(width) / size.width, twips(height) / size.height);
    if (!(fit > 0))
        return 1;
    return arrangement == Arrangement::design ? std::min(fit, 1.0) : fit;
}

Arrangement arrangementFor(double width, double height)
{
    const double design = fitScale(Arrangement::design, width, height);
    if (design >= 0.75)
        return Arrangement::design;
    Arrangement best = Arrangement::design;
    double largest = design;
    for (const Arrangement compact : {Arrangement::portrait, Arrangement::landscape}) {
        const double panel = fitScale(compact, width, height) * panelScale(compact);
        if (panel > largest) {
            largest = panel;
            best = compact;
        }
    }
    return best;
}

Form arrangedForm(Arrangement arrangement, const Language& language)
{
    Form form = designForm(language);
    if (arrangement != Arrangement::design)
        rearrange(form, Arrangement::design, arrangement);
    return form;
}

void rearrange(Form& form, Arrangement from, Arrangement to)
{
    const Layout& old = layoutOf(from);
    const Layout& now = layoutOf(to);
    static const Form design = designForm();

    form.clientWidth = now.client.width;
    form.scaleHeight = now.client.height;
    place(form.label3, now.message);
    place(form.label2, now.taunt);
    for (std::size_t i = 0; i < devilCount; ++i)
        form.de[i].box = now.devils[i];
    for (std::size_t i = 0; i < gradeRowCount; ++i)
        place(form.ca[i], now.gradeRow[i]);
    form.command1.box = now.buttons[0];
    form.command2.box = now.buttons[1];
    form.command3.box = now.buttons[2];
    form.text1.box = now.stateFields[0];
    form.text2.box = now.stateFields[1];
    form.text3.box = now.stateFields[2];

    // The panel and what lies on it, placed as in the design's panel.
    const PanelMap fromDesign{designPanel, now.panel};
    form.shape1.box = now.panel;
    form.vv.box = now.panel;
    for (std::size_t i = 0; i < bagCount; ++i)
        form.bag[i].box = fromDesign.box(design.bag[i].box);
    // The sign keeps its caption's size, centred where the design's centre falls.
    const Box& sign = design.label1.box;
    form.label1.box.left = fromDesign.x(sign.left + sign.width / 2) - sign.width / 2;
    form.label1.box.top = fromDesign.y(sign.top);

    // The garbage keeps its place relative to the panel, wherever its flight has taken it.
    const PanelMap moved{old.panel, now.panel};
    for (std::size_t i = 0; i < garbageCount; ++i) {
        form.gomi[i].box = moved.box(form.gomi[i].box);
        bringInside(form.gomi[i], i < 2, now.client);
    }
}

} // namespace tidora
