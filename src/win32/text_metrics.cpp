// Measuring captions with GDI: advances and face metrics as GDI reports them, ink as it draws.
#include "win32/text_metrics.h"

#include "win32/wide_text.h"

#include <algorithm>
#include <cstdint>

namespace tidora::win32 {

namespace {

// Selects an object into a device context for one scope.
class Selected {
  public:
    // The object that was selected before is kept and put back when the scope ends; locals unwind
    // in reverse, so the font is restored before the bitmap.
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc_, old_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace

// One memory DC compatible with the screen serves every measurement; it is freed in the
// destructor, which is why copying is deleted.
GdiTextMetrics::GdiTextMetrics(Faces& faces) : faces_(faces), measuring_(CreateCompatibleDC(nullptr)) {}

GdiTextMetrics::~GdiTextMetrics()
{
    DeleteDC(measuring_);
}

double GdiTextMetrics::advanceOf(const std::wstring& text, HFONT font)
{
    const Selected selected(measuring_, font);
    SIZE size{};
    // Only the advance, cx, is used; the result of the call is not checked, so a failure reads as
    // 0.
    GetTextExtentPoint32W(measuring_, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

double GdiTextMetrics::advanceOf(std::string_view run, const Font& font)
{
    // Factor 1 measures in design pixels, which are GDI pixels at 96 dots per inch.
    return advanceOf(wideOf(run), faces_.font(font, 1));
}

FaceExtent GdiTextMetrics::faceExtentOf(const Font& font)
{
    TEXTMETRICW face{};
    const Selected selected(measuring_, faces_.font(font, 1));
    GetTextMetricsW(measuring_, &face);
    return {static_cast<double>(face.tmAscent), static_cast<double>(face.tmDescent)};
}

InkBox GdiTextMetrics::inkOf(std::string_view run, const Font& font)
{
    const Ink ink = drawnInkOf(wideOf(run), font);
    return {static_cast<double>(ink.left), static_cast<double>(ink.top), static_cast<double>(ink.right),
            static_cast<double>(ink.bottom)};
}

double GdiTextMetrics::inkAscentOf(std::string_view characters, const Font& font)
{
    const std::wstring text = wideOf(characters);
    constexpr std::size_t chunk = 16;
    // Starting at 0 means chunks without ink, whose Ink is all zeros, leave the result alone; ink
    // above the baseline has a negative top, so a top of −12 gives an ascent of 12.
    int top = 0;
    for (std::size_t at = 0; at < text.size(); at += chunk)
        top = std::min(top, drawnInkOf(text.substr(at, chunk), font).top);
    return -top;
}

Ink GdiTextMetrics::drawnInkOf(const std::wstring& text, const Font& font)
{
    HFONT hfont = faces_.font(font, 1);
    const int em = Faces::emOf(font, 1);
    // The canvas leaves 2 em on each side of the advance and puts the baseline 3 em down in a 4 em
    // height. For em 12 the pen is at (24, 36) and the height is 48.
    const int width = static_cast<int>(advanceOf(text, hfont)) + 4 * em;
    const int height = 4 * em;
    const POINT pen{2 * em, 3 * em};

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes row y start at pixel y × width, which the scan below relies on.
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP canvas = CreateDIBSection(measuring_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!canvas)
        return {};
    // The box starts inside out, so the first inked pixel sets all four edges; with no ink it
    // stays empty.
    Ink ink{width, height, 0, 0};
    {
        const Selected selectedCanvas(measuring_, canvas);
        const Selected selectedFont(measuring_, hfont);
        RECT all{0, 0, width, height};
        // The text is white on black, so any pixel with a nonzero colour is ink; the mask ignores
        // the fourth byte.
        FillRect(measuring_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SetBkMode(measuring_, TRANSPARENT);
        SetTextColor(measuring_, RGB(255, 255, 255));
        SetTextAlign(measuring_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
        ExtTextOutW(measuring_, pen.x, pen.y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()),
                    nullptr);
        // GDI may batch drawing, so it is flushed before the DIB's bits are read directly.
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if ((pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)] &
                     0xFFFFFF) == 0)
                    continue;
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
        }
    }
    // The canvas is deleted only after the scope has selected the old bitmap back into the DC.
    DeleteObject(canvas);
    if (ink.empty())
        return {};
    // Edges are made relative to the pen; an ink top of row 26 with the pen at 36 gives −10, which
    // is 10 pixels above the baseline.
    return {ink.left - pen.x, ink.top - pen.y, ink.right - pen.x, ink.bottom - pen.y};
}

} // namespace tidora::win32
