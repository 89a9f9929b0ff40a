// Where captions break: between Japanese characters but by the tables, Latin words whole, bytes never cut.
#include "core/captions/line_breaking.h"
#include "core/captions/utf8_characters.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tidora {
namespace {

// Every character ten pixels wide: the lines depend on the rules alone.
double tenEach(std::string_view run)
{
    return 10.0 * static_cast<double>(charactersOf(run).size());
}

std::vector<std::string> textsOf(const std::vector<BrokenLine>& lines)
{
    std::vector<std::string> texts;
    for (const BrokenLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

struct Case {
    std::string caption;
    double width;
    std::vector<std::string> lines;
};

TEST(LineBreaking, BreaksWhereTheRulesAllowAsLateAsItCan)
{
    const Case cases[] = {
        // Fits: one line.
        {"ごみステーション", 80, {"ごみステーション"}},
        {"あいうえお", 50, {"あいうえお"}},
        // Japanese breaks between any two characters, as late as it can.
        {"ごみステーション", 50, {"ごみステー", "ション"}},
        {"あいうえお", 49, {"あいうえ", "お"}},
        {"あいうえおかきくけこさ", 50, {"あいうえお", "かきくけこ", "さ"}},
        // A line may not start with a full stop, a small kana or the long vowel mark: the character
        // before goes along.
        {"あいう。えお", 30, {"あい", "う。え", "お"}},
        {"あいうえ。かき", 40, {"あいう", "え。かき"}},
        {"ステーション", 20, {"ス", "テー", "ショ", "ン"}},
        {"あいっう", 20, {"あ", "いっ", "う"}},
        {"ばらまきデビルっだ", 70, {"ばらまきデビ", "ルっだ"}},
        {"ばらまきデビルっだ", 80, {"ばらまきデビルっ", "だ"}},
        {"あい！う", 20, {"あ", "い！", "う"}},
        {"あいう?え", 30, {"あい", "う?え"}},
        // Nor end with an opening bracket.
        {"あい「うえ」", 30, {"あい", "「う", "え」"}},
        {"あいう「え", 40, {"あいう", "「え"}},
        // A Latin word stays whole where it can, digits included.
        {"あHP", 20, {"あ", "HP"}},
        {"あHPい", 20, {"あ", "HP", "い"}},
        {"あい100円", 40, {"あい", "100円"}},
        // A word wider than the box is never broken: it takes a line of its own, wider than the
        // box, with what must stay with it; the lines around it break as before.
        {"ABCDEF", 30, {"ABCDEF"}},
        {"ABCDEFGH", 30, {"ABCDEFGH"}},
        {"ABCDEFGH!", 30, {"ABCDEFGH!"}},
        {"Go ABCDEFGH now", 30, {"Go", "ABCDEFGH", "now"}},
        // The spaces after a word end its line, even where they do not fit, and are not shown: no
        // line starts or ends with one (but a line of spaces alone).
        {"Go now", 20, {"Go", "now"}},
        {"Go  now", 20, {"Go", "now"}},
        {"Go now", 30, {"Go", "now"}},
        {"Go now ", 30, {"Go", "now"}},
        {"あい いう", 20, {"あい", "いう"}},
        {"  Go", 10, {"  ", "Go"}},
        {"あいABCDEFう", 30, {"あい", "ABCDEF", "う"}},
        // Accented letters and apostrophes belong to their word.
        {"Müllstation", 30, {"Müllstation"}},
        {"Go Müll", 40, {"Go", "Müll"}},
        {"Devil's trap", 50, {"Devil's", "trap"}},
        {"c’mon", 30, {"c’mon"}},
        // Marks that may start no line break where they overflow.
        {"。。。。。。", 30, {"。。。", "。。。"}},
        // Narrower than one character: one character a line, never an empty line.
        {"あい", 5, {"あ", "い"}},
        {"", 50, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textsOf(breakLines(c.caption, c.width, tenEach)), c.lines)
            << c.caption << " at " << c.width;
}

TEST(LineBreaking, FindsTheLongestRunOfCharactersOfEveryWidth)
{
    // A proportional face: the halving still finds the longest run that fits.
    const std::map<std::string, double> widths{{"i", 3}, {"W", 12}, {"あ", 10}, {"。", 5}};
    const RunAdvance proportional = [&](std::string_view run) {
        double sum = 0;
        for (const Utf8Character& c : charactersOf(run))
            sum += widths.at(std::string(run.substr(c.offset, c.length)));
        return sum;
    };
    const Case cases[] = {
        {"あiiiiiあWあ", 25, {"あiiiii", "あW", "あ"}},     // 25 exactly fits
        {"あiiiiiあWあ", 24, {"あ", "iiiii", "あW", "あ"}}, // the Latin word stays whole
        {"あiiあ。あ", 26, {"あii", "あ。あ"}},             // the full stop takes its character along
    };
    for (const Case& c : cases)
        EXPECT_EQ(textsOf(breakLines(c.caption, c.width, proportional)), c.lines)
            << c.caption << " at " << c.width;
}

TEST(LineBreaking, ReportsEachLinesMeasuredWidth)
{
    const std::vector<BrokenLine> lines = breakLines("あいうえお", 30, tenEach);
    EXPECT_EQ(lines, (std::vector<BrokenLine>{{"あいう", 30}, {"えお", 20}}));
    // Without the spaces a line ends with: its words are what is centred and fitted.
    EXPECT_EQ(breakLines("Go now", 30, tenEach), (std::vector<BrokenLine>{{"Go", 20}, {"now", 30}}));
    EXPECT_EQ(breakLines("Go ABCDEFGH  now", 30, tenEach),
              (std::vector<BrokenLine>{{"Go", 20}, {"ABCDEFGH", 80}, {"now", 30}}));
}

TEST(LineBreaking, MeasuresAFewTimesALineNotOnceACharacter)
{
    // Every measurement of a real face shapes text: the start screen's captions must not cost one
    // a character.
    int measured = 0;
    const RunAdvance counted = [&](std::string_view run) {
        ++measured;
        return tenEach(run);
    };
    EXPECT_EQ(breakLines("ごみステーション", 200, counted).size(), 1u);
    EXPECT_EQ(measured, 1);
    measured = 0;
    std::string japanese;
    for (int i = 0; i < 62; ++i)
        japanese += "あ";
    EXPECT_EQ(breakLines(japanese, 260, counted).size(), 3u);
    EXPECT_LE(measured, 9) << "three measurements a line, not one a character";
}

TEST(LineBreaking, NeverCutsInsideACharactersBytes)
{
    // A byte that starts no character stands for one of its own.
    const std::string caption = "あ\xFFいう\xE3\x81";
    const std::vector<BrokenLine> lines = breakLines(caption, 20, tenEach);
    EXPECT_EQ(textsOf(lines), (std::vector<std::string>{"あ\xFF", "いう", "\xE3\x81"}));
}

TEST(Utf8Characters, DistinctCharactersComeOnceInCodePointOrder)
{
    EXPECT_EQ(distinctCharacters("ばらまきデビルのばらまき"), "きのばまらデビル");
    EXPECT_EQ(distinctCharacters("cabbage"), "abceg");
    EXPECT_EQ(distinctCharacters(""), "");
}

} // namespace
} // namespace tidora
