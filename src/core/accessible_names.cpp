// Names and sentences for screen readers, made from the window's own captions.
#include "core/accessible_names.h"

#include "core/game/grade_row.h"
#include "core/game/state_fields.h"

namespace tidora {

namespace {
constexpr int winLetter = 1;
}

std::string holeName(int index, const Language& language)
{
    return filledIn(language.translate(holeNameFormat), {std::to_string(index + 1)});
}

std::optional<int> flashingGradeLetter(const Form& form)
{
    if (form.timer5.enabled)
        return winLetter;
    if (form.timer4.enabled)
        return gradeLetterFor(numericValue(form.text3.text));
    return std::nullopt;
}

std::string gradeRowSentence(const Form& form)
{
    if (!form.ca[0].visible)
        return {};
    std::string sentence = form.ca[0].caption;
    if (const auto letter = flashingGradeLetter(form))
        sentence += " " + form.ca.at(static_cast<std::size_t>(*letter)).caption;
    return sentence + " " + form.ca[6].caption;
}

} // namespace tidora
