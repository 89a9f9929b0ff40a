// Captions laid out on what GDI measures and drawn by GDI: no ink outside a caption's box at any factor.
#include "win32/caption_painter.h"

#include "auto_sized_boxes.h"
#include "core/captions/caption_layout.h"
#include "core/design.h"
#include "core/screen_units.h"
#include "core/shown_captions.h"
#include "win32/text_metrics.h"
#include "win32/wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tidora::win32 {
namespace {

// The members are built in the order they are declared: metrics_ and captions_ take faces_, and
// layouts_ takes metrics_, so faces_ must stay first and metrics_ must come before layouts_.
class CaptionPainterTest : public ::testing::Test {
  protected:
    // A label as the window shows it: auto-sized labels take their one-line size first.
    Label shown(Label label)
    {
        // An auto-sized label has its designed box replaced by the one-line size that layouts_
        // measures, turned from pixels into twips. Any other label keeps its box, and since the
        // label is a copy, the designed one is never changed.
        if (label.autoSize) {
            const PixelSize size = layouts_.oneLineBox(label.caption, label.font);
            label.box.width = designPixels.twips(size.width);
            label.box.height = designPixels.twips(size.height);
        }
        return label;
    }

    const LaidCaption& laid(const Label& label)
    {
        // The box goes back from twips to design pixels, so the caption is laid out in the same
        // units the ink checks use.
        return layouts_.layOut(label.caption, label.font,
                               {designPixels.pixels(label.box.width), designPixels.pixels(label.box.height)});
    }

    Faces faces_;
    GdiTextMetrics metrics_{faces_};
    CaptionLayouts layouts_{metrics_};
    CaptionPainter captions_{faces_};
};

TEST_F(CaptionPainterTest, EveryCaptionsInkLiesInsideItsBox)
{
    for (const Label& designed : everyShownCaption()) {
        // An empty caption has no lines and no ink to check.
        if (designed.caption.empty())
            continue;
        const Label label = shown(designed);
        const double width = designPixels.pixels(label.box.width);
        const double height = designPixels.pixels(label.box.height);
        for (const CaptionLine& line : laid(label).lines) {
            // The ink is measured the way GDI draws this line's text in the label's font, and its
            // edges are offsets from the pen and the baseline.
            const Ink ink = metrics_.drawnInkOf(wideOf(line.text), label.font);
            // As drawn at the design's size: pen and baseline on whole pixels.
            const double pen = std::round(line.x);
            const double baseline = std::round(line.baseline);
            // Appended piece by piece: GCC 12 warns wrongly about a chain of string additions.
            std::string where = line.text;
            where.append(" of ").append(label.caption);
            // Adding the offsets to the rounded pen and baseline puts the ink in the box's own
            // frame, which runs from 0 to width and height. For example, a pen at 3.4 rounds to 3,
            // and an ink left of -1 gives 2, which is inside.
            EXPECT_GE(pen + ink.left, 0) << where;
            EXPECT_LE(pen + ink.right, width) << where;
            EXPECT_GE(baseline + ink.top, 0) << where;
            EXPECT_LE(baseline + ink.bottom, height) << where;
        }
    }
}

TEST_F(CaptionPainterTest, TheMessageTakesTwoLinesOfItsBox)
{
    // 26 pop characters to a line, two lines in its 65-pixel box.
    const Form form = designForm();
    // The message label is taken exactly as designed; it is not passed through shown().
    const std::vector<CaptionLine>& lines = laid(form.label3).lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_GE(lines[0].baseline, 20);
    // The distance from one baseline to the next is checked exactly, and the second baseline must
    // still lie within the box's height in pixels.
    EXPECT_EQ(lines[1].baseline - lines[0].baseline, 29);
    EXPECT_LE(lines[1].baseline, designPixels.pixels(form.label3.box.height));
}

TEST_F(CaptionPainterTest, AutoSizedLabelsFitTheirCaptionOnOneLine)
{
    const Form form = designForm();
    std::vector<Label> labels{form.label1};
    // The labels checked are label1 and every entry of form.ca.
    labels.insert(labels.end(), form.ca.begin(), form.ca.end());
    for (const Label& designed : labels) {
        const Label label = shown(designed);
        EXPECT_EQ(laid(label).lines.size(), 1u) << label.caption;
        // About the design's own size: within a few pixels of it each way.
        EXPECT_NEAR(label.box.width, designed.box.width, designPixels.twips(12)) << label.caption;
        // The box must be at least as tall as the font's size in pixels, so a single line's em
        // fits.
        EXPECT_GE(designPixels.pixels(label.box.height), pixelSizeOf(label.font.points)) << label.caption;
    }
}

TEST_F(CaptionPainterTest, AutoSizedBoxesFollowTheDesktopsWithinTheirAllowance)
{
    // Or as far as the record allows, where GDI makes up a bold of its own.
    const auto recorded = recordedAutoSizedBoxes(TIDORA_AUTO_SIZED_BOXES);
    const Form form = designForm();
    std::vector<Label> labels{form.label1};
    labels.insert(labels.end(), form.ca.begin(), form.ca.end());
    // Each label needs its own record, so adding a label to form.ca means adding a record as well.
    // The width may differ by that record's own allowance and the height by one pixel.
    ASSERT_EQ(recorded.size(), labels.size());
    for (const Label& label : labels) {
        const PixelSize box = layouts_.oneLineBox(label.caption, label.font);
        const RecordedBox& record = recorded.at(label.caption);
        EXPECT_NEAR(box.width, record.width, record.windowsAllowance) << label.caption;
        EXPECT_NEAR(box.height, record.height, 1) << label.caption;
    }
}

// Draws a label into a pale cyan bitmap and counts the pixels off the background inside and
// outside the label's box.
struct Drawn {
    int inside = 0;
    int outside = 0;
};
Drawn drawnInk(CaptionPainter& captions, const LaidCaption& caption, const Label& label, double factor)
{
    const WindowScale scale(factor);
    // The factor scales the label's box into window pixels.
    const PixelRect box = scale.rectOf(label.box);
    const int margin = 40;
    // The bitmap reaches 40 pixels past the box's right and bottom edges, so ink that spills that
    // way is counted. For example, at a box right of 200 the width is 240.
    const int width = box.right + margin;
    const int height = box.bottom + margin;
    BITMAPINFO info{};
    // A negative height gives a top-down bitmap with 32 bits per pixel, so row y starts at
    // pixels[y * width] with no padding between rows.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetDCBrushColor(dc, colours::paleCyan);
    const RECT all{0, 0, width, height};
    // DC_BRUSH paints with the colour that SetDCBrushColor just set, so the whole bitmap starts as
    // the background that the count skips.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    captions.draw(dc, caption, label.foreColor, box, scale);
    // Drawing that GDI has batched must reach the bits before they are read directly.
    GdiFlush();
    Drawn drawn;
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // 0x00RRGGBB in a DIB: pale cyan is 192, 255, 255.
            if ((pixels[y * width + x] & 0xFFFFFF) == 0xC0FFFF)
                continue;
            // The box is half-open: its right and bottom edges lie outside it.
            const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            (in ? drawn.inside : drawn.outside) += 1;
        }
    }
    // The old object is put back first, because a bitmap that is still selected into a DC cannot
    // be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return drawn;
}

TEST_F(CaptionPainterTest, DrawsInsideTheBoxAtEveryFactor)
{
    const Form form = designForm();
    for (const double factor : {1.0, 1.25, 2.0}) {
        // label1 and ca[1] are passed through shown() so that they are drawn at their one-line
        // size. More than 100 inked pixels inside the box shows that something was really drawn.
        for (const Label& label : {form.label3, shown(form.label1), shown(form.ca[1])}) {
            const Drawn drawn = drawnInk(captions_, laid(label), label, factor);
            EXPECT_GT(drawn.inside, 100) << label.caption << " at " << factor;
            EXPECT_EQ(drawn.outside, 0) << label.caption << " at " << factor;
        }
    }
}

TEST_F(CaptionPainterTest, DrawsEachLineAtItsPenAndBaseline)
{
    // A made-up placement far from the centre: the painter follows the lines, not a rule of its own.
    Label label = designForm().ca[0];
    // The label's box is set in twips. The painter gets its box directly in pixels below, at a
    // factor of 1.
    label.box = {0, 0, designPixels.twips(120), designPixels.twips(64)};
    const double first = metrics_.advanceOf("今回の", label.font);
    const double second = metrics_.advanceOf("成績は", label.font);
    // Each line holds its text, pen, baseline and measured width. Here the pens are 5 and 40 and
    // the baselines 22 and 52.
    const LaidCaption caption{{{"今回の", 5, 22, first}, {"成績は", 40, 52, second}}, label.font};
    const PixelRect box{0, 0, 120, 64};
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 120, -64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, 120, 64};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    captions_.draw(dc, caption, colours::windowText, box, WindowScale(1));
    GdiFlush();
    const Ink expected[] = {metrics_.drawnInkOf(L"今回の", label.font),
                            metrics_.drawnInkOf(L"成績は", label.font)};
    // Each bound starts past its far edge, left at 120, top at 64, right at 0 and bottom at 0, so
    // the first inked pixel sets all four.
    Ink found[2] = {{120, 64, 0, 0}, {120, 64, 0, 0}};
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            if ((pixels[y * 120 + x] & 0xFFFFFF) == 0xFFFFFF)
                continue;
            // Rows above 30 count toward the first line and the rest toward the second, which
            // splits the bitmap between baselines 22 and 52.
            Ink& ink = found[y < 30 ? 0 : 1];
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // At a factor of 1 the ink's left edge must land exactly at the pen plus the ink's left
    // offset, and its bottom edge exactly at the baseline plus the ink's bottom offset.
    EXPECT_EQ(found[0].left, 5 + expected[0].left);
    EXPECT_EQ(found[0].bottom, 22 + expected[0].bottom);
    EXPECT_EQ(found[1].left, 40 + expected[1].left);
    EXPECT_EQ(found[1].bottom, 52 + expected[1].bottom);
}

} // namespace
} // namespace tidora::win32
