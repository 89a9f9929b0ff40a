// Measuring and drawing label captions with GDI: centred from the top edge, wrapped at the box width.
#pragma once

#include "core/front_end.h"
#include "win32/faces.h"
#include "win32/line_breaking.h"
#include "win32/window_scale.h"

#include <windows.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace tidora::win32 {

// Lines are set one em apart, as the design's faces set them: two lines of a 29 px caption fit a
// 65 px box. The first baseline lies where the face's own ascent would put it in an em-high line,
// or lower when a character the game shows in that font rises higher: no glyph is cut at the top.
struct LineMetrics {
    double firstBaseline = 0; // pixels at 96 dpi
    double lineAdvance = 0;
};

// Where a text's ink lies, in pixels from the pen on the baseline; empty when it inks nothing.
struct Ink {
    int left = 0;
    int top = 0;
    int right = 0; // one past the last inked column
    int bottom = 0;
    [[nodiscard]] bool empty() const { return right <= left || bottom <= top; }
};

class CaptionPainter {
  public:
    explicit CaptionPainter(Faces& faces);
    ~CaptionPainter();
    CaptionPainter(const CaptionPainter&) = delete;
    CaptionPainter& operator=(const CaptionPainter&) = delete;

    // The box a caption takes on one line, in twips, with room for all its ink: what an
    // auto-sized label becomes.
    [[nodiscard]] Extent oneLineSize(const std::string& caption, const Font& font);

    [[nodiscard]] LineMetrics lineMetricsOf(const Font& font);

    // The caption's lines for a box of this width (twips), as the design lays them out at 96 dpi.
    [[nodiscard]] const std::vector<CaptionLine>& lines(const Label& label);

    // Draws the caption clipped to the label's box on the screen.
    void draw(HDC dc, const Label& label, const PixelRect& box, const WindowScale& scale);

    // The ink of a text drawn on one line in a font at 96 dpi, as GDI draws it.
    [[nodiscard]] Ink inkOf(const std::wstring& text, const Font& font);

  private:
    [[nodiscard]] double advanceOf(const std::wstring& text, HFONT font);

    Faces& faces_;
    HDC measuring_;
    std::map<std::tuple<Face, int, bool>, LineMetrics> metrics_;
    std::map<std::tuple<std::string, Face, double, bool, double>, std::vector<CaptionLine>> layouts_;
};

} // namespace tidora::win32
