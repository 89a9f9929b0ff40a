// A window's texts in the session's language: chosen when the window is built, kept for its life,
// written by the rules in that language, read out to screen readers in it.
#include "core/accessible_names.h"
#include "core/commands/home_page_opening.h"
#include "core/design.h"
#include "core/game/devil_lines.h"
#include "core/screen_reading.h"
#include "headless_front_end.h"

#include <gtest/gtest.h>

namespace tidora {
namespace {

// If "en" is missing, the failure is recorded and the design language is returned, so the test
// goes on and reports its other mismatches.
Language english()
{
    const std::optional<Language> language = languageCoded("en");
    EXPECT_TRUE(language.has_value());
    return language.value_or(Language());
}

struct GameIn {
    // The session is started as soon as it is built, so every test begins with a window already
    // loaded.
    explicit GameIn(Language language, DrawInteger draw = fixedDraw(19))
        : session(frontEnd, std::move(draw), language)
    {
        session.start();
    }
    // This member must stay declared before session: members are built in declaration order, and
    // session is given frontEnd when it is constructed.
    HeadlessFrontEnd frontEnd;
    Session session;
};

TEST(WindowTexts, AWindowBuiltInEnglishShowsEveryCaptionInEnglishButTheGradeLetters)
{
    const Language en = english();
    GameIn game(en);
    const Form& form = game.session.form();
    EXPECT_EQ(form.language, en);
    EXPECT_EQ(form.caption, "tidora");
    EXPECT_EQ(form.label1.caption, "Trash Station");
    // label3 is compared with whatever the catalogue gives, and the next line checks that the
    // translation really changed it.
    EXPECT_EQ(form.label3.caption, en.translate(designForm().label3.caption));
    EXPECT_NE(form.label3.caption, designForm().label3.caption);
    EXPECT_EQ(form.command1.caption, "Again");
    EXPECT_EQ(form.command2.caption, "Quit");
    EXPECT_EQ(form.command3.caption, "Home");
    EXPECT_EQ(form.ca[0].caption, "You scored");
    EXPECT_EQ(form.ca[6].caption, "!");
    // Only the letters between the first and last labels stay in the design's text.
    for (std::size_t i = 1; i + 1 < form.ca.size(); ++i)
        EXPECT_EQ(form.ca[i].caption, designForm().ca[i].caption);
    // What only the rules read stays as the design has it.
    EXPECT_EQ(form.text1.text, "19");
    EXPECT_EQ(form.text2.text, "Text2");
    EXPECT_EQ(form.text3.text, "0");
}

TEST(WindowTexts, AnAutoSizedLabelTakesTheBoxOfItsJapaneseCaptionInEveryLanguage)
{
    // The headless front end measures a caption an em per character: "Trash Station" would be
    // five ems wider than ごみステーション.
    HeadlessGame japanese;
    GameIn translated(english());
    // The boxes are compared once before any press and again after both games get the same press,
    // when the grade row has been laid out.
    EXPECT_EQ(translated.session.form().label1.box, japanese.session.form().label1.box);
    japanese.session.pressHole(19);
    translated.session.pressHole(19);
    for (std::size_t i = 0; i < gradeRowCount; ++i)
        EXPECT_EQ(translated.session.form().ca[i].box, japanese.session.form().ca[i].box) << i;
}

TEST(WindowTexts, TheRulesWriteTheDevilsLinesAndTheMessagesInTheWindowsLanguage)
{
    const Language en = english();
    GameIn game(en, fixedDraw(19));
    game.session.pressHole(3); // draw 19 % 25: the taunt "決まりだな"
    // A draw of 19 picks taunt 19 % 25 = 19, and that taunt is written through the window's
    // language.
    EXPECT_EQ(game.session.form().label2.caption, en.translate(safePickLines[19]));
    EXPECT_EQ(game.session.form().label2.caption, "That settles it");
    game.session.pressHole(19); // the trap; draw 19 % 10: the gloat "やっぱりかー"
    EXPECT_EQ(game.session.form().label2.caption, "Knew it!");
    EXPECT_EQ(game.session.form().label3.caption, en.translate(trapMessage));

    GameIn won(en, fixedDraw(19));
    // text3 counts safe picks (two picks leave "2" in a later test), so starting from 18, one safe
    // pick wins the game.
    won.session.run([](Form& form) { form.text3.text = "18"; });
    won.session.pressHole(0);
    EXPECT_EQ(won.session.form().label2.caption, "You got me!");
    EXPECT_EQ(won.session.form().label3.caption, en.translate(winMessage));
}

TEST(WindowTexts, ScreenReadersHearTheWindowsLanguage)
{
    GameIn game(english(), fixedDraw(19));
    const Form& form = game.session.form();
    // Parts are indexed from 0, while their spoken names count holes from 1.
    EXPECT_EQ(partName(form, {Graphic::bag, 0}), "Hole 1");
    EXPECT_EQ(partName(form, {Graphic::bag, 19}), "Hole 20");
    EXPECT_EQ(partName(form, parts::devil), "Scatter Devil");
    EXPECT_EQ(partName(form, parts::panel), "Trash Station");
    // holeName with no form falls back to the design's format "穴 %d", filled here with 6 + 1.
    EXPECT_EQ(holeName(6), "穴 7");
    // With 12 safe picks, falling into the trap gives the grade B, read out as the first label,
    // then the letter, then the last label.
    game.session.run([](Form& f) { f.text3.text = "12"; });
    game.session.pressHole(19);
    EXPECT_EQ(gradeRowSentence(game.session.form()), "You scored B!");
    EXPECT_EQ(partName(game.session.form(), parts::garbage(0)), "Garbage bag");
}

TEST(WindowTexts, ANewLanguageShowsFromTheNextWindowAndAGameInProgressKeepsItsTexts)
{
    HeadlessGame game(fixedDraw(19));
    game.session.pressHole(2);
    // The language only takes effect in the next window, so the caption, the taunt and the pick
    // count below stay as the running game has them.
    game.session.setLanguage(english());
    EXPECT_EQ(game.session.form().label1.caption, "ごみステーション");
    game.session.pressHole(3);
    EXPECT_EQ(game.session.form().label2.caption, safePickLines[19]);
    EXPECT_EQ(game.session.form().text3.text, "2");

    // Again builds a new window, which picks up English and starts the count again at zero.
    game.session.pressButton(ButtonName::command1);
    EXPECT_EQ(game.session.form().label1.caption, "Trash Station");
    EXPECT_EQ(game.session.form().text3.text, "0");
    // After switching back, a new window must equal a fresh Japanese game's window, so an earlier
    // language leaves no trace behind.
    game.session.setLanguage(Language());
    game.session.pressButton(ButtonName::command1);
    EXPECT_EQ(game.session.form(), HeadlessGame(fixedDraw(19)).session.form());
}

TEST(WindowTexts, HomePageAndItsNoticeInTheWindowsLanguage)
{
    GameIn game(english());
    game.session.pressButton(ButtonName::command3);
    // The home page address follows the language code; the design's Japanese opens the page with
    // no language folder.
    EXPECT_EQ(game.frontEnd.calls.back(), "home/en/index.html");
    HeadlessGame japanese;
    japanese.session.pressButton(ButtonName::command3);
    EXPECT_EQ(japanese.frontEnd.calls.back(), "home/index.html");

    // Only the notice's text is translated; its font and height stay as they are.
    const Notice notice = noticeIn(homePageNotOpened, game.session.form().language);
    EXPECT_EQ(notice.text, "Could not open the home page.");
    EXPECT_EQ(notice.font, homePageNotOpened.font);
    EXPECT_EQ(notice.height, homePageNotOpened.height);
    EXPECT_EQ(noticeIn(homePageNotOpened, Language()).text, homePageNotOpened.text);
}

} // namespace
} // namespace tidora
