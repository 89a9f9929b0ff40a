// Reading the player's language from the environment.
#include "qt/players_language.h"

#include "core/texts/language_choice.h"

#include <cstdlib>
#include <string_view>

namespace tidora {

namespace {

std::string_view environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable reads as an empty view.
    return value != nullptr ? value : "";
}

} // namespace

Language playersLanguage()
{
    // The variables are passed in gettext's order of precedence, first LANGUAGE and last LANG.
    return chooseLanguage(posixPreferences(environmentValue("LANGUAGE"), environmentValue("LC_ALL"),
                                           environmentValue("LC_MESSAGES"), environmentValue("LANG")));
}

} // namespace tidora
