// Where captions wrap: Japanese between characters, never before closing marks, Latin words whole.
#include "win32/line_breaking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tidora::win32 {
namespace {

// Every character ten pixels wide: the lines depend on the rules alone.
double fixedWidth(const std::wstring& text)
{
    return 10.0 * static_cast<double>(text.size());
}

std::vector<std::wstring> linesOf(const std::wstring& caption, double width)
{
    std::vector<std::wstring> texts;
    for (const CaptionLine& line : wrapLines(caption, width, fixedWidth))
        texts.push_back(line.text);
    return texts;
}

struct Case {
    const wchar_t* caption;
    double width;
    std::vector<std::wstring> lines;
};

TEST(LineBreaking, WrapsWhereTheRulesAllow)
{
    const Case cases[] = {
        // Fits: one line.
        {L"ごみステーション", 80, {L"ごみステーション"}},
        // Japanese wraps between any two characters, as late as it can.
        {L"ごみステーション", 50, {L"ごみステー", L"ション"}},
        // A line may not start with a full stop or a small kana: the character before goes along.
        {L"あいう。えお", 30, {L"あい", L"う。え", L"お"}},
        {L"ばらまきデビルっだ", 70, {L"ばらまきデビ", L"ルっだ"}},
        {L"ばらまきデビルっだ", 80, {L"ばらまきデビルっ", L"だ"}},
        // Nor end with an opening bracket.
        {L"あい「うえ」", 30, {L"あい", L"「う", L"え」"}},
        // A Latin word stays whole when it can.
        {L"あHP", 20, {L"あ", L"HP"}},
        // A run that cannot wrap anywhere the rules allow wraps where it overflows.
        {L"ABCDEF", 30, {L"ABC", L"DEF"}},
        // Narrower than one character: one character a line, never an empty line.
        {L"あい", 5, {L"あ", L"い"}},
        {L"", 50, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesOf(c.caption, c.width), c.lines)
            << "caption of " << std::wstring(c.caption).size() << " characters at width " << c.width;
}

TEST(LineBreaking, ReportsEachLinesMeasuredWidth)
{
    const std::vector<CaptionLine> lines = wrapLines(L"あいうえお", 30, fixedWidth);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].width, 30);
    EXPECT_EQ(lines[1].width, 20);
}

} // namespace
} // namespace tidora::win32
