// The compiled catalogues against the texts the game shows: every text listed for translators and
// translated by every language, found where the game looks it up.
#include "core/accessible_names.h"
#include "core/commands/home_page_opening.h"
#include "core/design.h"
#include "core/shown_captions.h"
#include "core/texts/texts_for_translators.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tidora {
namespace {

// Searches the whole translator list for an exact byte match; the list is built on the first call
// and kept for every later call in the test run.
bool listed(std::string_view text)
{
    static const std::vector<TextForTranslators> texts = everyTranslatableText();
    return std::any_of(texts.begin(), texts.end(),
                       [text](const TextForTranslators& t) { return t.text == text; });
}

// The first and last labels of ca hold the words around the grade (the English window shows "You
// scored" and "!"), so only the labels between them count as grade letters; ca needs at least two
// entries for this range to be valid.
bool isGradeLetter(std::string_view caption)
{
    const Form design = designForm();
    return std::any_of(design.ca.begin() + 1, design.ca.end() - 1,
                       [caption](const Label& letter) { return letter.caption == caption; });
}

// Every text the player can see or hear must be listed, and the grade letters must not be, because
// no catalogue may change them.
TEST(Catalogues, EveryTextAWindowShowsOrSaysIsListedForTranslators)
{
    for (const Label& label : everyShownCaption()) {
        if (!isGradeLetter(label.caption)) {
            EXPECT_TRUE(listed(label.caption)) << label.caption;
        }
    }
    // The window's title and the three button captions are checked here as well as through
    // everyShownCaption.
    const Form form = designForm();
    for (const std::string* caption :
         {&form.caption, &form.command1.caption, &form.command2.caption, &form.command3.caption})
        EXPECT_TRUE(listed(*caption)) << *caption;
    // Spoken names reach screen readers without being shown, so each one needs a listing of its
    // own.
    for (const PictureEntry& picture : pictureTable)
        EXPECT_TRUE(listed(picture.spokenName)) << picture.spokenName;
    EXPECT_TRUE(listed(holeNameFormat));
    EXPECT_TRUE(listed(homePageNotOpened.text));
    // This loop checks the reverse case: a grade letter that is listed would be handed to
    // translators and could be changed by one of them.
    for (const Label& letter : form.ca) {
        if (isGradeLetter(letter.caption)) {
            EXPECT_FALSE(listed(letter.caption)) << "every language keeps the letter " << letter.caption;
        }
    }
}

TEST(Catalogues, EachTranslatesEveryListedTextAndKeepsItsDirectives)
{
    const std::vector<TextForTranslators> texts = everyTranslatableText();
    // Requiring more than 60 texts keeps an empty or cut-short list from passing every check below
    // by having nothing to check.
    ASSERT_GT(texts.size(), 60u);
    for (const Catalogue& catalogue : compiledCatalogues()) {
        const Language language(catalogue);
        for (const TextForTranslators& text : texts) {
            const auto found =
                std::find_if(catalogue.translations.begin(), catalogue.translations.end(),
                             [&text](const Translation& t) { return t.original == text.text; });
            // ASSERT ends the test here, because the lines below dereference found.
            ASSERT_NE(found, catalogue.translations.end()) << catalogue.code << ": " << text.text;
            // Language's own lookup must give the same result as this straight scan of the
            // catalogue.
            EXPECT_EQ(language.translate(text.text), found->translated)
                << catalogue.code << ": " << text.text;
            EXPECT_FALSE(found->translated.empty()) << catalogue.code << ": " << text.text;
            // Counts every '%', so "100%% sure" counts 2 and "%2$s, then %1$s" counts 2; a
            // translation that drops or adds a directive changes the count.
            const auto directives = [](std::string_view s) { return std::count(s.begin(), s.end(), '%'); };
            EXPECT_EQ(directives(found->translated), directives(text.text))
                << catalogue.code << ": " << text.text;
        }
        // Looked up by halving: the originals are in byte order, each once.
        EXPECT_TRUE(std::is_sorted(
            catalogue.translations.begin(), catalogue.translations.end(),
            [](const Translation& a, const Translation& b) { return a.original < b.original; }))
            << catalogue.code;
        // A text with no entry in the catalogue comes back unchanged, whether it is short or is no
        // game text at all.
        EXPECT_EQ(language.translate("V"), "V");
        EXPECT_EQ(language.translate("no text of the game"), "no text of the game");
    }
}

TEST(Catalogues, TheDesignsJapaneseIsEveryTextAsItIs)
{
    // A default-built Language is the design's Japanese: its translate gives each text back as it
    // is, so the forms built with it match the design byte for byte.
    const Language japanese;
    EXPECT_TRUE(japanese.isDesign());
    EXPECT_EQ(japanese.code(), "ja");
    for (const TextForTranslators& text : everyTranslatableText())
        EXPECT_EQ(japanese.translate(text.text), text.text);
    EXPECT_EQ(designForm(japanese), designForm());
    EXPECT_EQ(everyShownCaption(japanese), everyShownCaption());
}

} // namespace
} // namespace tidora
