// Captions measured and laid out on what GDI draws: lines one em apart, no ink outside a caption's box.
#include "win32/caption_painter.h"

#include "core/design.h"
#include "core/screen_units.h"
#include "core/shown_captions.h"
#include "win32/wide_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace tidora::win32 {
namespace {

class CaptionPainterTest : public ::testing::Test {
  protected:
    // A label as the window shows it: auto-sized labels take their one-line size first.
    Label shown(Label label)
    {
        if (label.autoSize) {
            const Extent size = captions_.oneLineSize(label.caption, label.font);
            label.box.width = size.width;
            label.box.height = size.height;
        }
        return label;
    }

    Faces faces_;
    CaptionPainter captions_{faces_};
};

TEST_F(CaptionPainterTest, EveryCaptionsInkLiesInsideItsBox)
{
    for (const Label& designed : everyShownCaption()) {
        if (designed.caption.empty())
            continue;
        const Label label = shown(designed);
        const double width = designPixels.pixels(label.box.width);
        const double height = designPixels.pixels(label.box.height);
        const LineMetrics metrics = captions_.lineMetricsOf(label.font);
        double baseline = metrics.firstBaseline;
        for (const CaptionLine& line : captions_.lines(label)) {
            const Ink ink = captions_.inkOf(line.text, label.font);
            // Centred as drawn: the pen starts half the spare width in.
            const double pen = std::round((width - line.width) / 2);
            // Appended piece by piece: GCC 12 warns wrongly about a chain of string additions.
            std::string where = utf8Of(line.text);
            where.append(" of ").append(label.caption);
            EXPECT_GE(pen + ink.left, 0) << where;
            EXPECT_LE(pen + ink.right, width) << where;
            EXPECT_GE(std::round(baseline) + ink.top, 0) << where;
            EXPECT_LE(std::round(baseline) + ink.bottom, height) << where;
            baseline += metrics.lineAdvance;
        }
    }
}

TEST_F(CaptionPainterTest, LinesAreOneEmApart)
{
    // The message line: 26 pop characters to a line, two lines in its 65-pixel box.
    const Form form = designForm();
    const std::vector<CaptionLine>& lines = captions_.lines(form.label3);
    ASSERT_EQ(lines.size(), 2u);
    const LineMetrics metrics = captions_.lineMetricsOf(form.label3.font);
    EXPECT_EQ(metrics.lineAdvance, 29);
    EXPECT_GE(metrics.firstBaseline, 20);
    EXPECT_LE(metrics.firstBaseline + metrics.lineAdvance, designPixels.pixels(form.label3.box.height));
}

TEST_F(CaptionPainterTest, AutoSizedLabelsFitTheirCaptionOnOneLine)
{
    const Form form = designForm();
    std::vector<Label> labels{form.label1};
    labels.insert(labels.end(), form.ca.begin(), form.ca.end());
    for (const Label& designed : labels) {
        const Label label = shown(designed);
        EXPECT_EQ(captions_.lines(label).size(), 1u) << label.caption;
        // About the design's own size: within a few pixels of it each way.
        EXPECT_NEAR(label.box.width, designed.box.width, designPixels.twips(12)) << label.caption;
        EXPECT_GE(designPixels.pixels(label.box.height), pixelSizeOf(label.font.points)) << label.caption;
    }
}

// Draws a label into a pale cyan bitmap and counts the pixels off the background inside and
// outside the label's box.
struct Drawn {
    int inside = 0;
    int outside = 0;
};
Drawn drawnInk(CaptionPainter& captions, const Label& label, double factor)
{
    const WindowScale scale(factor);
    const PixelRect box = scale.rectOf(label.box);
    const int margin = 40;
    const int width = box.right + margin;
    const int height = box.bottom + margin;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetDCBrushColor(dc, colours::paleCyan);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    captions.draw(dc, label, box, scale);
    GdiFlush();
    Drawn drawn;
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // 0x00RRGGBB in a DIB: pale cyan is 192, 255, 255.
            if ((pixels[y * width + x] & 0xFFFFFF) == 0xC0FFFF)
                continue;
            const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            (in ? drawn.inside : drawn.outside) += 1;
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return drawn;
}

TEST_F(CaptionPainterTest, DrawsInsideTheBoxAtEveryFactor)
{
    const Form form = designForm();
    for (const double factor : {1.0, 1.25, 2.0}) {
        for (const Label& label : {form.label3, shown(form.label1), shown(form.ca[1])}) {
            const Drawn drawn = drawnInk(captions_, label, factor);
            EXPECT_GT(drawn.inside, 100) << label.caption << " at " << factor;
            EXPECT_EQ(drawn.outside, 0) << label.caption << " at " << factor;
        }
    }
}

} // namespace
} // namespace tidora::win32
