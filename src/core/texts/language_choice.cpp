// Reading locale names and language tags, and choosing among the game's languages.
#include "core/texts/language_choice.h"

#include <algorithm>
#include <array>

namespace tidora {

namespace {

// "C", "POSIX" and any "C." with a code set (such as "C.UTF-8") all mean the untranslated texts;
// it is a prefix test, so "Ca" does not count.
bool isUntranslatedLocale(std::string_view locale)
{
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// ASCII only, so the result does not depend on the process's locale, which is what is being chosen
// here; bytes outside A–Z pass through unchanged.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A language named the POSIX way: language, territory and modifier, the code set dropped.
struct LocaleName {
    std::string language;  // "en"
    std::string territory; // "GB", or empty
    std::string modifier;  // "euro", or empty
};

// Cuts from the right: the modifier first, then the code set, then splits at '_'.
// "en_gb.UTF-8@euro" gives modifier "euro", then "en_gb.UTF-8", then "en_gb", so language "en" and
// territory "GB". Cutting at '.' first would drop the modifier along with the code set.
LocaleName posixName(std::string_view text)
{
    LocaleName name;
    const std::size_t at = text.find('@');
    if (at != std::string_view::npos) {
        name.modifier = std::string(text.substr(at + 1));
        text = text.substr(0, at);
    }
    text = text.substr(0, text.find('.'));
    const std::size_t underscore = text.find('_');
    // With no underscore, substr(0, npos) keeps the whole text as the language.
    const std::string_view language = text.substr(0, underscore);
    if (underscore != std::string_view::npos)
        name.territory = std::string(text.substr(underscore + 1));
    for (const char c : language)
        name.language += lower(c);
    // The territory is upper-cased to match catalogue codes such as en_GB; the modifier is kept as
    // written.
    for (char& c : name.territory)
        c = upper(c);
    return name;
}

// A BCP 47 tag: the language, then a script (four letters, which gettext's names leave out) and a
// region (two letters or three digits), each optional; what follows names nothing gettext knows.
LocaleName tagName(std::string_view text)
{
    LocaleName name;
    // Counts subtags; only the first one is the language.
    std::size_t part = 0;
    while (!text.empty()) {
        const std::size_t dash = text.find('-');
        const std::string_view subtag = text.substr(0, dash);
        // After the last subtag the text is emptied, which ends the loop.
        text = dash == std::string_view::npos ? std::string_view() : text.substr(dash + 1);
        if (part++ == 0) {
            for (const char c : subtag)
                name.language += lower(c);
            continue;
        }
        const bool letters = std::all_of(subtag.begin(), subtag.end(), isLetter);
        const bool digits = std::all_of(subtag.begin(), subtag.end(), isDigit);
        // "zh-Hant-TW" gives zh, skips Hant, and takes TW as the territory.
        if (subtag.size() == 4 && letters && name.territory.empty())
            continue; // a script: Latn, Hant...
        if ((subtag.size() == 2 && letters) || (subtag.size() == 3 && digits)) {
            for (const char c : subtag)
                name.territory += upper(c);
        }
        // The loop stops at the first subtag that is not a script, whether or not it was a region.
        // "de-1996" leaves the territory empty. A tag never sets a modifier.
        break;
    }
    return name;
}

} // namespace

std::optional<Language> languageFor(std::string_view preference, std::span<const Catalogue> catalogues)
{
    // Checked before parsing, so "C.UTF-8" is not read as the language "c".
    if (isUntranslatedLocale(preference))
        return Language();
    // A dash before any code set or modifier makes a tag: en-GB, but not en_GB.ISO-8859-15.
    const bool tag = preference.substr(0, preference.find_first_of(".@")).find('-') != std::string_view::npos;
    const LocaleName name = tag ? tagName(preference) : posixName(preference);
    // Rejects a language shorter than two characters or one with anything but letters, such as
    // "1_US".
    if (name.language.size() < 2 || !std::all_of(name.language.begin(), name.language.end(), isLetter))
        return std::nullopt;
    // Any Japanese preference (ja_JP.UTF-8, ja-JP) returns the design before any catalogue is
    // consulted.
    if (name.language == "ja")
        return Language();
    const std::string territory = name.territory.empty() ? "" : "_" + name.territory;
    const std::string modifier = name.modifier.empty() ? "" : "@" + name.modifier;
    // For en_GB@euro the candidates are en_GB@euro, en_GB, en@euro, en. With no territory or
    // modifier the same name repeats, which only retries it. Within one candidate, the first
    // catalogue with that code wins.
    const std::array candidates{name.language + territory + modifier, name.language + territory,
                                name.language + modifier, name.language};
    for (const std::string& candidate : candidates) {
        const auto found = std::find_if(catalogues.begin(), catalogues.end(),
                                        [&candidate](const Catalogue& c) { return c.code == candidate; });
        if (found != catalogues.end())
            return Language(*found);
    }
    // Nothing answered, so the caller moves on to its next preference.
    return std::nullopt;
}

Language chooseLanguage(const std::vector<std::string>& preferences, std::span<const Catalogue> catalogues)
{
    for (const std::string& preference : preferences) {
        // Each preference is split at ':', so "de:en" tries de, then en. An empty piece, as in
        // "de::en", names no language and is passed over.
        std::string_view list = preference;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view one = list.substr(0, colon);
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
            // The first piece that names a game language ends the whole search. A "C" or a
            // Japanese piece also ends it, with the design.
            if (const std::optional<Language> language = languageFor(one, catalogues))
                return *language;
        }
    }
    // None of the preferences matched.
    return Language();
}

std::vector<std::string> posixPreferences(std::string_view language, std::string_view lcAll,
                                          std::string_view lcMessages, std::string_view lang)
{
    // LC_ALL outranks LC_MESSAGES, which outranks LANG; the first one set is used.
    std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    if (locale.empty())
        locale = "C";
    // With LANGUAGE "de:en" and LANG "C" the answer is {"C"}, so Japanese. With LANG "fr_FR.UTF-8"
    // the answer is {"de:en", "fr_FR.UTF-8"}.
    if (isUntranslatedLocale(locale) || language.empty())
        return {std::string(locale)};
    return {std::string(language), std::string(locale)};
}

} // namespace tidora
