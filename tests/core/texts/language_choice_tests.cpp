// Which language a player gets from their preferences, and how a translated text is filled in.
#include "core/texts/language_choice.h"

#include <gtest/gtest.h>

#include <array>

namespace tidora {
namespace {

// Catalogues as a game with these languages would have them (no texts needed to choose one), so
// that the cases stand whichever catalogues po/ holds.
constexpr std::array<Catalogue, 4> someCatalogues{
    {{"en", {}}, {"pt_BR", {}}, {"sr@latin", {}}, {"zh_TW", {}}}};

TEST(LanguageChoice, LocaleNamesTagsAndListsFindTheCataloguesTheGameHas)
{
    const struct {
        std::vector<std::string> preferences;
        const char* chosen;
    } cases[] = {
        {{"en_US.UTF-8"}, "en"},
        {{"en_GB@euro"}, "en"},
        {{"en_GB.ISO-8859-15@euro"}, "en"},
        {{"en"}, "en"},
        {{"EN_us.utf8"}, "en"},
        {{"en-GB"}, "en"},
        {{"en-Latn-US"}, "en"},
        {{"en-US-x-private"}, "en"},
        {{"ja_JP.UTF-8"}, "ja"},
        {{"ja-JP"}, "ja"},
        {{"ja:en"}, "ja"},
        {{"de:en"}, "en"},
        {{"de_AT:fr:en_GB"}, "en"},
        {{"de", "en"}, "en"},
        {{"de_DE.UTF-8"}, "ja"}, // no catalogue: the design's Japanese
        {{"C"}, "ja"},
        {{"POSIX"}, "ja"},
        {{"C.UTF-8"}, "ja"},
        {{"C", "en"}, "ja"}, // the untranslated texts asked for first
        {{}, "ja"},
        {{""}, "ja"},
        {{"::"}, "ja"},
        {{"e"}, "ja"},
        {{"*"}, "ja"},
        {{"i-klingon"}, "ja"},
        {{"english"}, "ja"},
        // The most precise name first, as gettext looks: a catalogue for a territory or a
        // modifier, else the language's own.
        {{"pt_BR.UTF-8"}, "pt_BR"},
        {{"pt-BR"}, "pt_BR"},
        {{"pt_PT.UTF-8"}, "ja"},
        {{"sr_RS@latin"}, "sr@latin"},
        {{"sr_RS.UTF-8"}, "ja"},
        {{"zh-Hant-TW"}, "zh_TW"},
        {{"zh_CN:pt_BR"}, "pt_BR"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& preference : c.preferences)
            shown += "'" + preference + "' ";
        EXPECT_EQ(chooseLanguage(c.preferences, someCatalogues).code(), c.chosen) << shown;
    }
}

TEST(LanguageChoice, GettextsOrderOnPosixSystems)
{
    using Strings = std::vector<std::string>;
    // LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
    EXPECT_EQ(posixPreferences("", "", "", ""), Strings{"C"});
    EXPECT_EQ(posixPreferences("", "", "", "en_US.UTF-8"), Strings{"en_US.UTF-8"});
    EXPECT_EQ(posixPreferences("", "", "de_DE", "en_US.UTF-8"), Strings{"de_DE"});
    EXPECT_EQ(posixPreferences("", "ja_JP.UTF-8", "de_DE", "en_US.UTF-8"), Strings{"ja_JP.UTF-8"});
    EXPECT_EQ(posixPreferences("fr:en", "", "", "de_DE.UTF-8"), (Strings{"fr:en", "de_DE.UTF-8"}));
    // LANGUAGE does not count under the C locale, as gettext has it.
    EXPECT_EQ(posixPreferences("en", "C", "", "en_US.UTF-8"), Strings{"C"});
    EXPECT_EQ(posixPreferences("en", "", "", ""), Strings{"C"});
    EXPECT_EQ(posixPreferences("en", "", "POSIX", ""), Strings{"POSIX"});
    EXPECT_EQ(posixPreferences("en", "", "", "C.UTF-8"), Strings{"C.UTF-8"});

    EXPECT_EQ(chooseLanguage(posixPreferences("en", "C", "", ""), someCatalogues).code(), "ja");
    EXPECT_EQ(chooseLanguage(posixPreferences("de", "", "", "en_US.UTF-8"), someCatalogues).code(), "en");
    EXPECT_EQ(chooseLanguage(posixPreferences("ja", "", "", "en_US.UTF-8"), someCatalogues).code(), "ja");
}

TEST(LanguageChoice, EveryLanguageByItsCode)
{
    const std::vector<Language> languages = everyLanguage();
    ASSERT_GE(languages.size(), 2u);
    EXPECT_TRUE(languages.front().isDesign());
    EXPECT_TRUE(languageCodes(", ").starts_with("ja, ")) << languageCodes(", ");
    EXPECT_NE(languageCodes("|").find("|en"), std::string::npos) << languageCodes("|");
    for (const Language& language : languages) {
        EXPECT_EQ(languageCoded(language.code()), language) << language.code();
        EXPECT_EQ(chooseLanguage({std::string(language.code())}), language) << language.code();
    }
    EXPECT_EQ(languageCoded("EN"), std::nullopt);
    EXPECT_EQ(languageCoded("en_US"), std::nullopt);
}

TEST(TextFilling, DirectivesInOrderByNumberAndLeftAlone)
{
    const struct {
        const char* format;
        std::initializer_list<std::string_view> values;
        const char* filled;
    } cases[] = {
        {"穴 %d", {"7"}, "穴 7"},
        {"Hole %d", {"20"}, "Hole 20"},
        {"%s; usage: %s", {"why", "how"}, "why; usage: how"},
        {"%2$s, then %1$s", {"first", "second"}, "second, then first"},
        {"100%% sure", {}, "100% sure"},
        {"%s and %s", {"one"}, "one and %s"},
        {"%x %5 %", {"v"}, "%x %5 %"},
        {"%3$s", {"a", "b"}, "%3$s"},
        {"no directive", {"unused"}, "no directive"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filledIn(c.format, c.values), c.filled) << c.format;
}

} // namespace
} // namespace tidora
