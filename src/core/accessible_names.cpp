// Names and sentences for screen readers, made from the window's own captions.
#include "core/accessible_names.h"

#include "core/game/grade_row.h"
#include "core/game/state_fields.h"

#include <string_view>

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
    // A closing mark is set against the letter, as the language writes it ("B!"); a word is not.
    const std::string& closing = form.ca[6].caption;
    const bool mark =
        !closing.empty() && std::string_view(".!?").find(closing.front()) != std::string_view::npos;
    return sentence + (mark ? "" : " ") + closing;
}

} // namespace tidora
