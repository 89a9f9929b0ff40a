// Caption layout with the design's line spacing, measured on what GDI really draws.
#include "win32/caption_painter.h"

#include "core/screen_units.h"
#include "core/shown_captions.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tidora::win32 {

namespace {

std::wstring distinctCharacters(std::wstring text)
{
    std::sort(text.begin(), text.end());
    text.erase(std::unique(text.begin(), text.end()), text.end());
    return text;
}

// Selects a font into a device context for one scope.
class Selected {
  public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc_, old_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace

CaptionPainter::CaptionPainter(Faces& faces) : faces_(faces), measuring_(CreateCompatibleDC(nullptr)) {}

CaptionPainter::~CaptionPainter()
{
    DeleteDC(measuring_);
}

double CaptionPainter::advanceOf(const std::wstring& text, HFONT font)
{
    const Selected selected(measuring_, font);
    SIZE size{};
    GetTextExtentPoint32W(measuring_, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

Ink CaptionPainter::inkOf(const std::wstring& text, const Font& font)
{
    HFONT hfont = faces_.font(font, 1);
    const int em = Faces::emOf(font, 1);
    const int width = static_cast<int>(advanceOf(text, hfont)) + 4 * em;
    const int height = 4 * em;
    const POINT pen{2 * em, 3 * em};

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP canvas = CreateDIBSection(measuring_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!canvas)
        return {};
    Ink ink{width, height, 0, 0};
    {
        const Selected selectedCanvas(measuring_, canvas);
        const Selected selectedFont(measuring_, hfont);
        RECT all{0, 0, width, height};
        FillRect(measuring_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SetBkMode(measuring_, TRANSPARENT);
        SetTextColor(measuring_, RGB(255, 255, 255));
        SetTextAlign(measuring_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
        ExtTextOutW(measuring_, pen.x, pen.y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()),
                    nullptr);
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
    DeleteObject(canvas);
    if (ink.empty())
        return {};
    return {ink.left - pen.x, ink.top - pen.y, ink.right - pen.x, ink.bottom - pen.y};
}

LineMetrics CaptionPainter::lineMetricsOf(const Font& font)
{
    const auto key = std::tuple{font.face, pixelSizeOf(font.points), font.bold};
    if (const auto found = metrics_.find(key); found != metrics_.end())
        return found->second;
    TEXTMETRICW face{};
    {
        const Selected selected(measuring_, faces_.font(font, 1));
        GetTextMetricsW(measuring_, &face);
    }
    const double em = pixelSizeOf(font.points);
    const double faceHeight = face.tmAscent + face.tmDescent;
    const double ascent = faceHeight > 0 ? em * face.tmAscent / faceHeight : em;
    // A few characters at a time: one bitmap for all of them would take megabytes.
    const std::wstring characters = distinctCharacters(wideOf(textShownIn(font)));
    constexpr std::size_t chunk = 16;
    int top = 0;
    for (std::size_t at = 0; at < characters.size(); at += chunk)
        top = std::min(top, inkOf(characters.substr(at, chunk), font).top);
    const LineMetrics made{std::max(ascent, static_cast<double>(-top)), em};
    metrics_.emplace(key, made);
    return made;
}

Extent CaptionPainter::oneLineSize(const std::string& caption, const Font& font)
{
    const std::wstring text = wideOf(caption);
    const double advance = advanceOf(text, faces_.font(font, 1));
    Ink ink = inkOf(text, font);
    // Wide enough that the ink stays inside with the caption centred on its advance, whatever
    // the pixel the pen starts at (a pixel more each side); an em high, or more if the ink
    // reaches lower below the first baseline.
    ink.left -= 1;
    ink.right += 1;
    const double width = std::max({advance, advance - 2.0 * ink.left, 2.0 * ink.right - advance});
    const double height = std::max(static_cast<double>(pixelSizeOf(font.points)),
                                   lineMetricsOf(font).firstBaseline + ink.bottom);
    return {designPixels.twips(std::ceil(width)), designPixels.twips(std::ceil(height))};
}

const std::vector<CaptionLine>& CaptionPainter::lines(const Label& label)
{
    const auto key =
        std::tuple{label.caption, label.font.face, label.font.points, label.font.bold, label.box.width};
    if (const auto found = layouts_.find(key); found != layouts_.end())
        return found->second;
    HFONT font = faces_.font(label.font, 1);
    auto laid = wrapLines(wideOf(label.caption), designPixels.pixels(label.box.width),
                          [this, font](const std::wstring& text) { return advanceOf(text, font); });
    return layouts_.emplace(key, std::move(laid)).first->second;
}

void CaptionPainter::draw(HDC dc, const Label& label, const PixelRect& box, const WindowScale& scale)
{
    if (label.caption.empty())
        return;
    const std::vector<CaptionLine>& laid = lines(label);
    const LineMetrics metrics = lineMetricsOf(label.font);
    const Selected selected(dc, faces_.font(label.font, scale.factor()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(redOf(label.foreColor), greenOf(label.foreColor), blueOf(label.foreColor)));
    SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    const RECT clip{box.left, box.top, box.right, box.bottom};
    double baseline = metrics.firstBaseline;
    for (const CaptionLine& line : laid) {
        SIZE size{};
        GetTextExtentPoint32W(dc, line.text.c_str(), static_cast<int>(line.text.size()), &size);
        const int x = box.left + static_cast<int>(std::lround((box.width() - size.cx) / 2.0));
        const int y = box.top + static_cast<int>(std::lround(baseline * scale.factor()));
        ExtTextOutW(dc, x, y, ETO_CLIPPED, &clip, line.text.c_str(), static_cast<UINT>(line.text.size()),
                    nullptr);
        baseline += metrics.lineAdvance;
    }
}

} // namespace tidora::win32
