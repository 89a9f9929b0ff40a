// Collects the captions from the design and the devil's tables.
#include "web/shown_texts.h"

#include "core/design.h"
#include "core/game/devil_lines.h"

namespace tidora {

// Gathers every caption with the font it is drawn in, in a fixed order. Repeated texts are kept as
// repeats, so a caller that wants each text once must merge them itself.
std::vector<std::pair<std::string, Font>> everyShownText()
{
    const Form form = designForm();
    std::vector<std::pair<std::string, Font>> texts;
    for (const Label* label : {&form.label1, &form.label2, &form.label3})
        texts.emplace_back(label->caption, label->font);
    for (const Label& grade : form.ca)
        texts.emplace_back(grade.caption, grade.font);
    for (const CommandButton* button : {&form.command1, &form.command2, &form.command3})
        texts.emplace_back(button->caption, button->font);
    // These lines are not captions of any control, so each one takes label2's font. The two
    // messages below take label3's font instead.
    for (const std::string_view line : safePickLines)
        texts.emplace_back(std::string(line), form.label2.font);
    for (const std::string_view line : trapLines)
        texts.emplace_back(std::string(line), form.label2.font);
    texts.emplace_back(std::string(beatenLine), form.label2.font);
    texts.emplace_back(std::string(winMessage), form.label3.font);
    texts.emplace_back(std::string(trapMessage), form.label3.font);
    return texts;
}

} // namespace tidora
