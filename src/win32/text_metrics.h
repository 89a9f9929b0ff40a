// What the Windows front end measures of its faces for the caption rule, on what GDI really draws.
#pragma once

#include "core/captions/text_metrics.h"
#include "win32/faces.h"

#include <windows.h>

#include <string>

namespace tidora::win32 {

// Where a text's ink lies, in pixels from the pen on the baseline; empty when it inks nothing.
struct Ink {
    int left = 0;
    int top = 0;
    int right = 0; // one past the last inked column
    int bottom = 0;
    [[nodiscard]] bool empty() const { return right <= left || bottom <= top; }
};

// Design pixels are GDI's pixels at 96 dots per inch: every font is measured at a factor of 1.
class GdiTextMetrics : public TextMetrics {
  public:
    explicit GdiTextMetrics(Faces& faces);
    ~GdiTextMetrics() override;
    GdiTextMetrics(const GdiTextMetrics&) = delete;
    GdiTextMetrics& operator=(const GdiTextMetrics&) = delete;

    [[nodiscard]] double advanceOf(std::string_view run, const Font& font) override;
    [[nodiscard]] FaceExtent faceExtentOf(const Font& font) override;
    [[nodiscard]] InkBox inkOf(std::string_view run, const Font& font) override;
    // A few characters at a time: one bitmap for all of them would take megabytes.
    [[nodiscard]] double inkAscentOf(std::string_view characters, const Font& font) override;

    // The ink of a text drawn on one line, as GDI draws it.
    [[nodiscard]] Ink drawnInkOf(const std::wstring& text, const Font& font);

  private:
    [[nodiscard]] double advanceOf(const std::wstring& text, HFONT font);

    Faces& faces_;
    HDC measuring_;
};

} // namespace tidora::win32
