// The rules of a click on a hole: safe pick, win and trap, and nothing more than they change.
#include "core/design.h"
#include "core/game/bag_click.h"
#include "core/game/form_load.h"
#include "scripted_draw.h"

#include <gtest/gtest.h>

namespace tidora {
namespace {

// The same text as label3's design caption, so matching it shows a click left label3 as designed.
constexpr const char* startMessage =
    "ごみが飛散しないようにごみステーションを修理してください。ただし一箇所だけばらまきデビルの罠があるよ";

// A fresh design form after formLoad, whose one draw is scripted to return trap.
Form gameWithTrapAt(int trap)
{
    Form form = designForm();
    formLoad(form, ScriptedDraw{trap}.function());
    return form;
}

TEST(FormLoad, DrawsTheTrapAmongTwentyAndTouchesNothingElse)
{
    for (const int trap : {0, 7, 19}) {
        Form form = designForm();
        ScriptedDraw draw{trap};
        formLoad(form, draw.function());
        Form expected = designForm();
        expected.text1.text = std::to_string(trap);
        EXPECT_EQ(form, expected);
        // formLoad makes one draw, among 20 holes, and nothing more.
        EXPECT_EQ(draw.ranges(), std::vector<int>{20});
    }
}

// A pick of a hole other than the trap records it in text2, paints it blue, counts it in text3,
// shows the taunt line and starts timer1 to hide it; the line comes from one draw among 25.
TEST(BagClick, SafePickChangesExactlyWhatItShould)
{
    Form form = gameWithTrapAt(5);
    ScriptedDraw draw{3};
    EXPECT_EQ(bagClick(form, 7, draw.function()), BagOutcome::safePick);

    Form expected = gameWithTrapAt(5);
    expected.text2.text = "7";
    expected.bag[7].backColor = colours::blue;
    expected.text3.text = "1";
    expected.timer1.enabled = true;
    expected.label2.visible = true;
    expected.label2.caption = "しぶといな";
    EXPECT_EQ(form, expected);
    EXPECT_EQ(draw.ranges(), std::vector<int>{25});
}

TEST(BagClick, DrawValueNineKeepsThePreviousLine)
{
    Form form = gameWithTrapAt(0);
    // Draws 9, 24, 9: a 9 leaves the caption as it was, the design one on the first pick and the
    // line of 24 on the third.
    ScriptedDraw draw{9, 24, 9};
    bagClick(form, 1, draw.function());
    EXPECT_EQ(form.label2.caption, "そこそこ"); // first pick: the design-time caption
    bagClick(form, 2, draw.function());
    EXPECT_EQ(form.label2.caption, "迷ってるぞ");
    bagClick(form, 3, draw.function());
    EXPECT_EQ(form.label2.caption, "迷ってるぞ");
    EXPECT_EQ(form.label2.foreColor, colours::darkOlive);
    EXPECT_EQ(form.text3.text, "3");
}

TEST(BagClick, EveryDrawValueHasItsLine)
{
    // Indexed by draw value; the null at 9 marks no change, so the caption set to before must
    // remain.
    const char* lines[] = {"そこそこ", "いよいよだな", "おしいおしい", "しぶといな",     "もうちょい",
                           "当たれ",   "近いぞ",       "チャンス",     "！！！",         nullptr,
                           "右か左か", "次だな",       "今度は引くぞ", "待ったなしだな", "来たぞ",
                           "よしよし", "今だ",         "予定どおりさ", "もうじきだ",     "決まりだな",
                           "こいこい", "聞いてくれ",   "これからだ",   "危ないな",       "迷ってるぞ"};
    for (int d = 0; d < 25; ++d) {
        Form form = gameWithTrapAt(0);
        form.label2.caption = "before";
        bagClick(form, 4, ScriptedDraw{d}.function());
        EXPECT_EQ(form.label2.caption, lines[d] ? lines[d] : "before") << "draw " << d;
    }
}

TEST(BagClick, EighteenthPickCountsAndNineteenthWins)
{
    Form form = gameWithTrapAt(19);
    // Setting text3 to 17 stands for seventeen earlier picks; the next one makes 18 without a win.
    form.text3.text = "17";
    bagClick(form, 0, ScriptedDraw{0}.function());
    EXPECT_EQ(form.text3.text, "18");
    EXPECT_FALSE(form.vv.visible);

    const Form before = form;
    ScriptedDraw noDraw;
    // With 18 counted, the next pick wins and draws nothing: the count stays 18, every hole is
    // hidden, de[0] shows the beaten devil, the victory picture, grade row and timer5 come on, and
    // both message lines change text and colour.
    EXPECT_EQ(bagClick(form, 3, noDraw.function()), BagOutcome::win);
    EXPECT_TRUE(noDraw.ranges().empty());

    Form expected = before;
    expected.text2.text = "3";
    for (Label& bag : expected.bag)
        bag.visible = false;
    expected.de[0].picture = Picture::beatenDevil;
    expected.vv.visible = true;
    expected.label2.visible = true;
    expected.label2.caption = "まいったー";
    expected.label2.foreColor = colours::yellow;
    expected.label3.caption =
        "町内のごみステーションが直り、ごみは飛散しなくなりました。これからもごみは正しく出しましょう。";
    expected.label3.foreColor = colours::green;
    for (Label& grade : expected.ca)
        grade.visible = true;
    expected.timer5.enabled = true;
    EXPECT_EQ(form, expected);
    EXPECT_EQ(form.text3.text, "18");
    EXPECT_EQ(form.bag[3].backColor, colours::paleCyan); // the winning hole is not painted
    EXPECT_TRUE(form.timer1.enabled); // left running by the 18th pick: it will hide the last line
}

TEST(BagClick, OneSafeHoleClickedNineteenTimesWins)
{
    Form form = gameWithTrapAt(12);
    ScriptedDraw draw;
    for (int i = 0; i < 18; ++i) {
        // One scripted value is queued before each of the 18 counted clicks; the 19th click wins
        // and needs no draw.
        draw.push(i % 25);
        ASSERT_EQ(bagClick(form, 6, draw.function()), BagOutcome::safePick) << "click " << i + 1;
        EXPECT_EQ(form.text3.text, std::to_string(i + 1));
    }
    EXPECT_EQ(bagClick(form, 6, draw.function()), BagOutcome::win);
    EXPECT_EQ(form.text3.text, "18");
}

// Applies a trap's changes to a copy of the state before the click: every hole disabled but left
// visible, the panel red, the loss message, timer2, timer3 and timer4 started and the grade row
// shown, with text3 untouched.
Form expectedAfterTrap(Form expected, int clicked, const char* line)
{
    expected.text2.text = std::to_string(clicked);
    expected.label2.visible = true;
    expected.label3.caption = "ごみはばらまかれてしまいました。早くばらまきデビルを退治してください";
    expected.shape1.backColor = colours::red;
    for (Label& bag : expected.bag)
        bag.enabled = false;
    expected.label2.caption = line;
    expected.label2.foreColor = colours::red;
    expected.timer2.enabled = true;
    expected.timer3.enabled = true;
    for (Label& grade : expected.ca)
        grade.visible = true;
    expected.timer4.enabled = true;
    return expected;
}

TEST(BagClick, TrapOnTheFirstClick)
{
    Form form = gameWithTrapAt(7);
    ScriptedDraw draw{2};
    EXPECT_EQ(bagClick(form, 7, draw.function()), BagOutcome::trap);
    EXPECT_EQ(form, expectedAfterTrap(gameWithTrapAt(7), 7, "ばらまきだー"));
    EXPECT_EQ(form.text3.text, "0");
    EXPECT_EQ(form.label3.foreColor, colours::red);
    // The trap line comes from one draw among 10; label3 is already red from the design, so its
    // colour stays.
    EXPECT_EQ(draw.ranges(), std::vector<int>{10});
}

TEST(BagClick, TrapAtEighteenIsALossNotAWin)
{
    Form form = gameWithTrapAt(13);
    // Even with 18 counted, clicking the trap loses rather than wins.
    form.text3.text = "18";
    form.bag[2].backColor = colours::blue;
    const Form before = form;
    EXPECT_EQ(bagClick(form, 13, ScriptedDraw{9}.function()), BagOutcome::trap);
    EXPECT_EQ(form, expectedAfterTrap(before, 13, "やっぱりかー"));
    EXPECT_EQ(form.bag[2].backColor, colours::blue); // repaired holes stay blue, and visible
    EXPECT_TRUE(form.bag[2].visible);
}

TEST(BagClick, EveryTrapLine)
{
    const char* lines[] = {"勝ったぞ勝ったぞ", "ガッハッハー",   "ばらまきだー",     "思ったとおりだぜー",
                           "やったやったー",   "おそれいったか", "よっしゃよっしゃ", "何度やっても同じさ",
                           "見てのとおりだ",   "やっぱりかー"};
    for (int d = 0; d < 10; ++d) {
        Form form = gameWithTrapAt(1);
        bagClick(form, 1, ScriptedDraw{d}.function());
        EXPECT_EQ(form.label2.caption, lines[d]);
    }
}

TEST(BagClick, StartMessageStaysUntilTheGameEnds)
{
    Form form = gameWithTrapAt(4);
    // This click leaves label3's text and colour as designed; only a win or a trap rewrites them.
    bagClick(form, 5, ScriptedDraw{1}.function());
    EXPECT_EQ(form.label3.caption, startMessage);
    EXPECT_EQ(form.label3.foreColor, colours::red);
}

} // namespace
} // namespace tidora
