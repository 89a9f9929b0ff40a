// Captions drawn with ExtTextOutW where the core placed their lines.
#include "win32/caption_painter.h"

#include "win32/wide_text.h"

#include <cmath>
#include <string>

namespace tidora::win32 {

void CaptionPainter::draw(HDC dc, const LaidCaption& caption, Colour colour, const PixelRect& box,
                          const WindowScale& scale)
{
    if (caption.lines.empty())
        return;
    const double factor = scale.factor();
    HGDIOBJ old = SelectObject(dc, faces_.font(caption.font, factor));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(redOf(colour), greenOf(colour), blueOf(colour)));
    SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    const RECT clip{box.left, box.top, box.right, box.bottom};
    for (const CaptionLine& line : caption.lines) {
        const std::wstring text = wideOf(line.text);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        // At another factor the face's hinting makes a line a pixel or so wider or narrower than
        // its design width times the factor: it keeps the middle the core gave it.
        const double middle = (line.x + line.width / 2) * factor;
        const int x = box.left + static_cast<int>(std::lround(middle - size.cx / 2.0));
        const int y = box.top + static_cast<int>(std::lround(line.baseline * factor));
        ExtTextOutW(dc, x, y, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    }
    SelectObject(dc, old);
}

} // namespace tidora::win32
