// Looking texts up in a language's catalogue, and filling in what a text leaves open.
#include "core/texts/language.h"

#include <algorithm>

namespace tidora {

namespace {
constexpr std::string_view designCode = "ja";
}

std::string_view Language::code() const
{
    // Without a catalogue the language is the design's own, and its code is "ja".
    return catalogue_ ? catalogue_->code : designCode;
}

std::string_view Language::translate(std::string_view text) const
{
    if (!catalogue_)
        return text;
    const auto& translations = catalogue_->translations;
    // The binary search needs the catalogue sorted by original in byte order, the order the
    // comparison here uses.
    const auto found = std::lower_bound(
        translations.begin(), translations.end(), text,
        [](const Translation& entry, std::string_view original) { return entry.original < original; });
    // A text the catalogue lacks comes back as given, so it shows untranslated.
    return found != translations.end() && found->original == text ? found->translated : text;
}

std::vector<Language> everyLanguage()
{
    // The design's language comes first, then each compiled catalogue in its order.
    std::vector<Language> languages{Language()};
    for (const Catalogue& catalogue : compiledCatalogues())
        languages.emplace_back(catalogue);
    return languages;
}

std::optional<Language> languageCoded(std::string_view code)
{
    // The first language with that code wins; an unknown code gives no language.
    for (const Language& language : everyLanguage()) {
        if (language.code() == code)
            return language;
    }
    return std::nullopt;
}

std::string languageCodes(std::string_view separator)
{
    std::string codes;
    for (const Language& language : everyLanguage()) {
        // The separator goes only between codes: "ja" and "en" with ", " give "ja, en".
        if (!codes.empty())
            codes += separator;
        codes += language.code();
    }
    return codes;
}

std::string filledIn(std::string_view format, std::initializer_list<std::string_view> values)
{
    std::string text;
    std::size_t next = 0; // the value an unnumbered directive takes
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A '%' at the very end has nothing to introduce, so it is kept as it is.
        if (format[i] != '%' || i + 1 == format.size()) {
            text += format[i];
            continue;
        }
        if (format[i + 1] == '%') {
            text += '%';
            ++i;
            continue;
        }
        // %s, %d, or a numbered %n$s, %n$d.
        std::size_t at = i + 1;
        std::size_t number = 0;
        while (at < format.size() && format[at] >= '0' && format[at] <= '9')
            number = number * 10 + static_cast<std::size_t>(format[at++] - '0');
        // "%0$s" is not numbered; digits with no '$' after them leave the '%' literal, and the
        // digits are copied by the following turns.
        const bool numbered = number > 0 && at < format.size() && format[at] == '$';
        if (numbered)
            ++at;
        else if (at != i + 1) {
            text += format[i];
            continue;
        }
        // An unknown conversion letter keeps the '%' literal, and the rest of the directive is
        // copied as plain text.
        if (at == format.size() || (format[at] != 's' && format[at] != 'd')) {
            text += format[i];
            continue;
        }
        // Numbered directives leave next alone: "%2$s %s" with values a and b gives "b a".
        const std::size_t index = numbered ? number - 1 : next++;
        // With too few values the directive stays as written: "%3$d" with two values remains
        // "%3$d".
        if (index >= values.size()) {
            text += format.substr(i, at + 1 - i);
        } else {
            text += *(values.begin() + static_cast<std::ptrdiff_t>(index));
        }
        // i moves onto the conversion letter, and the loop's step passes it.
        i = at;
    }
    return text;
}

} // namespace tidora
