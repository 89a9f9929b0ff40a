// The desktop's measurements for the caption rule: Qt's advances and face metrics, the ink as drawn.
#pragma once

#include "core/captions/text_metrics.h"

#include <QFont>

#include <map>
#include <tuple>

namespace tidora {

// Design pixels are the desktop's logical pixels at the design's size: captions are measured at
// the fonts' own pixel sizes and drawn at the window's zoom.
class QtTextMetrics : public TextMetrics {
  public:
    [[nodiscard]] double advanceOf(std::string_view run, const Font& font) override;
    [[nodiscard]] FaceExtent faceExtentOf(const Font& font) override;
    // In whole pixels. A face drawn as it is inks within the glyph boxes its renderer reports; a
    // bold that the renderer makes up by thickening a regular face inks up to a pixel beyond them,
    // so bold text is drawn and its pixels looked at.
    [[nodiscard]] InkBox inkOf(std::string_view run, const Font& font) override;
    // In whole pixels, as the font draws the characters. Where one face draws them all, its glyph
    // boxes answer with no need to set the text: the glyphs of captions laid out already are
    // kept by the face, so only the others are loaded.
    [[nodiscard]] double inkAscentOf(std::string_view characters, const Font& font) override;

  private:
    [[nodiscard]] const QFont& qFont(const Font& font);

    std::map<std::tuple<Face, int, bool>, QFont> fonts_;
};

} // namespace tidora
