// The caption rule on a face of the tests' own: lines, the first baseline, an auto-sized label's box.
#include "core/captions/caption_layout.h"
#include "core/captions/utf8_characters.h"
#include "core/design.h"
#include "core/shown_captions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tidora {
namespace {

// Every character as wide as set; a run inks as set around its advance; the face reaches as set.
// The highest ink rises higher when the characters asked about hold a tall one.
class FakeMetrics : public TextMetrics {
  public:
    double characterWidth = 10;
    FaceExtent face{23, 6};
    // The ink of a run: left and right relative to its start and its end, top and bottom.
    InkBox inkAround{1, -20, -1, 5};
    double inkAscent = 20;
    std::string tallCharacter = "ガ";
    double tallInkAscent = 30;
    // What the first baselines were measured on.
    std::vector<std::string> askedForInkAscent;

    double advanceOf(std::string_view run, const Font&) override
    {
        return characterWidth * static_cast<double>(charactersOf(run).size());
    }
    FaceExtent faceExtentOf(const Font&) override { return face; }
    InkBox inkOf(std::string_view run, const Font& font) override
    {
        const double advance = advanceOf(run, font);
        return {inkAround.left, inkAround.top, advance + inkAround.right, inkAround.bottom};
    }
    double inkAscentOf(std::string_view characters, const Font&) override
    {
        askedForInkAscent.emplace_back(characters);
        return characters.find(tallCharacter) != std::string_view::npos ? tallInkAscent : inkAscent;
    }
};

// The design's pop face at 29 px, as the message and the taunts are set.
const Font pop29{Face::soeiPop, 21.75, false};

TEST(CaptionLayout, FirstBaselineIsTheFaceAscentsShareOfAnEmOrTheHighestInk)
{
    struct Case {
        FaceExtent face;
        double em;
        double inkAscent;
        double baseline;
    };
    const Case cases[] = {
        // The pop face's ascent and descent at 29 px: its own share of an em-high line...
        {{23.23, 5.77}, 29, 21, 23.23},
        // ...or lower, where some character's ink rises higher.
        {{23.23, 5.77}, 29, 25.5, 25.5},
        // The gothic's, in font units: only their ratio counts.
        {{1802, 246}, 24, 0, 24.0 * 1802 / 2048},
        // A face that says nothing of its height: an em.
        {{0, 0}, 29, 3, 29},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(firstBaselineOf(c.face, c.em, c.inkAscent), c.baseline) << c.inkAscent;
}

TEST(CaptionLayout, LinesAreCentredAcrossTheBoxAndOneEmApart)
{
    FakeMetrics metrics;
    metrics.inkAscent = 24;
    metrics.tallCharacter = "no such character";
    CaptionLayouts layouts(metrics);
    const LaidCaption& laid = layouts.layOut("あいうえおかき", pop29, {50, 65});
    EXPECT_EQ(laid.lines, (std::vector<CaptionLine>{{"あいうえお", 0, 24, 50}, {"かき", 15, 53, 20}}));
    EXPECT_EQ(laid.font, pop29);
    EXPECT_EQ(laid.pixelSize(), 29);
    EXPECT_TRUE(layouts.layOut("", pop29, {50, 65}).lines.empty());
    // Wider than every line: each centred on its own.
    const LaidCaption& wide = layouts.layOut("あいう", pop29, {45, 30});
    EXPECT_EQ(wide.lines, (std::vector<CaptionLine>{{"あいう", 7.5, 24, 30}}));
}

TEST(CaptionLayout, FirstBaselineMakesRoomForEveryCharacterTheGameShowsInTheFont)
{
    // The start screen's message holds no ガ, but the devil's gloat on the trap does, in the same
    // face and size: the message is set low enough for it from the start, and the gloat with it.
    FakeMetrics metrics;
    CaptionLayouts layouts(metrics);
    const Label message = designForm().label3;
    ASSERT_EQ(message.caption.find("ガ"), std::string::npos);
    const LaidCaption& laid = layouts.layOut(message.caption, message.font, {250, 65});
    ASSERT_GE(laid.lines.size(), 2u);
    EXPECT_EQ(laid.lines[0].baseline, 30);
    EXPECT_EQ(laid.lines[1].baseline, 59);
    EXPECT_EQ(layouts.layOut("ガッハッハー", message.font, {273, 33}).lines[0].baseline, 30);
    // Measured once for the face, on each character the game shows in it once.
    EXPECT_EQ(metrics.askedForInkAscent,
              std::vector<std::string>{distinctCharacters(textShownIn(message.font))});
    // A face the game shows no ガ in: the highest ink of its own characters.
    EXPECT_EQ(layouts.firstBaseline(designForm().ca[0].font), 20);
}

TEST(CaptionLayout, AnAutoSizedLabelTakesItsCaptionOnOneLineWithRoomForItsInk)
{
    struct Case {
        const char* what;
        double characterWidth;
        InkBox inkAround; // left and right from the run's start and end
        PixelSize box;
    };
    // "あいう" at 29 px: the first baseline at 24 (the highest ink), an em 29.
    const Case cases[] = {
        {"ink a pixel inside each side: the advance", 10, {1, -20, -1, 5}, {30, 29}},
        {"ink out to the advance: a pixel more each side", 10, {0, -20, 0, 5}, {32, 29}},
        {"ink hanging out on the left: centred, as much on the right", 10, {-2.5, -20, 0, 5}, {37, 29}},
        {"ink hanging out on the right", 10, {0.5, -20, 3.2, 5}, {39, 29}},
        {"ink deeper than the em below the first baseline", 10, {1, -20, -1, 7.5}, {30, 32}},
        {"a fraction of a pixel wide: whole pixels", 9.7, {1, -20, -1, 5}, {30, 29}},
    };
    for (const Case& c : cases) {
        FakeMetrics metrics;
        metrics.inkAscent = 24;
        metrics.tallCharacter = "no such character";
        metrics.characterWidth = c.characterWidth;
        metrics.inkAround = c.inkAround;
        CaptionLayouts layouts(metrics);
        EXPECT_EQ(layouts.oneLineBox("あいう", pop29), c.box) << c.what;
    }
}

// Every character half an em wide at the size asked for, ink as high as three quarters of an em: a
// caption's width follows its size, as a real face's does.
class ScalingMetrics : public TextMetrics {
  public:
    std::vector<int> sizesMeasured;

    double advanceOf(std::string_view run, const Font& font) override
    {
        sizesMeasured.push_back(pixelSizeOf(font.points));
        return 0.5 * pixelSizeOf(font.points) * static_cast<double>(charactersOf(run).size());
    }
    FaceExtent faceExtentOf(const Font& font) override
    {
        return {0.8 * pixelSizeOf(font.points), 0.2 * pixelSizeOf(font.points)};
    }
    InkBox inkOf(std::string_view run, const Font& font) override
    {
        return {0, -0.75 * pixelSizeOf(font.points), advanceOf(run, font), 0.2 * pixelSizeOf(font.points)};
    }
    double inkAscentOf(std::string_view, const Font& font) override
    {
        return 0.75 * pixelSizeOf(font.points);
    }
};

std::vector<std::string> textsOf(const LaidCaption& laid)
{
    std::vector<std::string> texts;
    for (const CaptionLine& line : laid.lines)
        texts.push_back(line.text);
    return texts;
}

TEST(CaptionLayout, TheShrinkFloorIsTwoThirdsOfTheSizeAndNeverUnderTwelvePixels)
{
    const struct {
        int size;
        int floor;
    } cases[] = {{29, 20}, {27, 18}, {48, 32}, {18, 12}, {16, 12}, {12, 12}, {10, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(shrinkFloorOf(c.size), c.floor) << c.size;
}

TEST(CaptionLayout, ACaptionThatDoesNotFitShrinksAPixelAtATimeThenWraps)
{
    struct Case {
        const char* what;
        std::string caption;
        PixelSize box;
        int size;
        std::vector<std::string> lines;
    };
    // The pop face at 29 px (floor 20) in a one-line box (33 px) or the message's two-line box.
    const Case cases[] = {
        {"fits at the design's size", "abcd efgh", {200, 33}, 29, {"abcd efgh"}},
        {"two lines where two fit", "abcdefghi jklmnopqr", {150, 65}, 29, {"abcdefghi", "jklmnopqr"}},
        // 20 characters: 290 px at 29, 280 at 28, 270 at 27.
        {"two steps down to one line", "abcdefghij klmnopqrs", {270, 33}, 27, {"abcdefghij klmnopqrs"}},
        // Three lines at 22 px (ten characters a line) where two fit; at 21 three lines take 63 of
        // the box's 65: room for a line more as it shrinks.
        {"a third line once it fits three ems",
         "abcdefghi jklmnopqr stuvwxyza",
         {110, 65},
         21,
         {"abcdefghi", "jklmnopqr", "stuvwxyza"}},
        {"the floor, then as many lines as it takes",
         "aaaa bbbb cccc dddd eeee",
         {100, 33},
         20,
         {"aaaa bbbb", "cccc dddd", "eeee"}},
        // Ten characters take the box's 145 px at 29: the space after them goes unshown, and
        // makes the caption no smaller.
        {"a line that fits but for the space after it",
         "abcdefghij klm",
         {145, 65},
         29,
         {"abcdefghij", "klm"}},
        {"a word longer than the box: whole, at the floor",
         "Extraordinarily",
         {100, 65},
         20,
         {"Extraordinarily"}},
    };
    for (const Case& c : cases) {
        ScalingMetrics metrics;
        CaptionLayouts layouts(metrics);
        const LaidCaption& laid = layouts.layOut(c.caption, pop29, c.box);
        EXPECT_EQ(laid.pixelSize(), c.size) << c.what;
        EXPECT_EQ(laid.font.face, pop29.face) << c.what;
        EXPECT_EQ(laid.font.bold, pop29.bold) << c.what;
        EXPECT_EQ(textsOf(laid), c.lines) << c.what;
        // Whole pixel steps, from the design's size down, none skipped.
        int expected = 29;
        for (const int size : metrics.sizesMeasured) {
            EXPECT_TRUE(size == expected || size == expected - 1) << c.what << ": measured at " << size;
            expected = size;
        }
        // Lines measured and one em apart at the size chosen, each centred on the box.
        const double em = laid.pixelSize();
        for (std::size_t i = 0; i < laid.lines.size(); ++i) {
            const CaptionLine& line = laid.lines[i];
            EXPECT_DOUBLE_EQ(line.x, (c.box.width - line.width) / 2) << c.what;
            EXPECT_DOUBLE_EQ(line.width, 0.5 * em * static_cast<double>(charactersOf(line.text).size()))
                << c.what;
            if (i > 0) {
                EXPECT_DOUBLE_EQ(line.baseline - laid.lines[i - 1].baseline, em) << c.what;
            }
        }
    }
}

TEST(CaptionLayout, AShrunkCaptionSitsOnTheFirstBaselineOfItsSize)
{
    // The first baseline of the size chosen: its face's share of its em, or its own ink's height.
    ScalingMetrics metrics;
    CaptionLayouts layouts(metrics);
    const LaidCaption& shrunk = layouts.layOut("abcdefghij klmnopqrs", pop29, {270, 33});
    ASSERT_EQ(shrunk.pixelSize(), 27);
    EXPECT_DOUBLE_EQ(shrunk.lines.at(0).baseline, 0.8 * 27);
    // The design's own size keeps the font as given, to the point.
    EXPECT_EQ(layouts.layOut("abcd", pop29, {270, 33}).font, pop29);
}

} // namespace
} // namespace tidora
