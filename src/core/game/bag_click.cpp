// A click on a hole, step by step in the order the game has always taken them; the lines the devil
// and the message say are put in the window's language.
#include "core/game/bag_click.h"

#include "core/game/devil_lines.h"
#include "core/game/state_fields.h"

namespace tidora {

namespace {

constexpr std::string_view winningCount = "18";

void safePick(Form& form, const DrawInteger& draw)
{
    const auto k = static_cast<std::size_t>(numericValue(form.text2.text));
    form.bag.at(k).backColor = colours::blue;
    form.text3.text = textForm(numericValue(form.text3.text) + 1);
    form.timer1.enabled = true;
    form.label2.visible = true;
    if (const auto line = safePickLine(draw(safePickDrawRange)))
        form.label2.caption = std::string(form.language.translate(*line));
}

void win(Form& form)
{
    for (Label& bag : form.bag)
        bag.visible = false;
    form.de[0].picture = form.de[1].picture;
    form.vv.visible = true;
    form.label2.visible = true;
    form.label2.caption = std::string(form.language.translate(beatenLine));
    form.label2.foreColor = colours::yellow;
    form.label3.caption = std::string(form.language.translate(winMessage));
    form.label3.foreColor = colours::green;
    for (Label& grade : form.ca) {
        grade.visible = true;
        form.timer5.enabled = true;
    }
}

void trap(Form& form, const DrawInteger& draw)
{
    form.label2.visible = true;
    form.label3.caption = std::string(form.language.translate(trapMessage));
    form.shape1.backColor = colours::red;
    for (Label& bag : form.bag)
        bag.enabled = false;
    const auto line = static_cast<std::size_t>(draw(trapLineDrawRange));
    form.label2.caption = std::string(form.language.translate(trapLines.at(line)));
    form.label2.foreColor = colours::red;
    form.timer2.enabled = true;
    form.timer3.enabled = true;
    for (Label& grade : form.ca) {
        grade.visible = true;
        form.timer4.enabled = true;
    }
}

} // namespace

BagOutcome bagClick(Form& form, int index, const DrawInteger& draw)
{
    // Text1 holds the trap's index and Text2 the clicked one, both in the same text form: equal
    // texts are the trap. Text3 is the repair count, compared as text too.
    form.text2.text = textForm(index);
    if (form.text1.text == form.text2.text) {
        trap(form, draw);
        return BagOutcome::trap;
    }
    if (form.text3.text == winningCount) {
        win(form);
        return BagOutcome::win;
    }
    safePick(form, draw);
    return BagOutcome::safePick;
}

} // namespace tidora
