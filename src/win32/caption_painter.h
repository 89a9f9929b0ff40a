// Drawing a caption with GDI where the core laid its lines out, clipped to the label's box.
#pragma once

#include "core/captions/caption_layout.h"
#include "core/colour.h"
#include "win32/faces.h"
#include "win32/window_scale.h"

#include <windows.h>

namespace tidora::win32 {

class CaptionPainter {
  public:
    explicit CaptionPainter(Faces& faces) : faces_(faces) {}

    // Draws the lines (design pixels from the box's top-left corner) into the label's box on the
    // screen, at the window's factor.
    void draw(HDC dc, const LaidCaption& caption, Colour colour, const PixelRect& box,
              const WindowScale& scale);

  private:
    Faces& faces_;
};

} // namespace tidora::win32
