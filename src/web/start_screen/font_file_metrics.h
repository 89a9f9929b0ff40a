// The caption rule's measurements taken from the cut font files the site ships, as a browser sets
// them: unhinted outlines, whole pixel sizes, bold made up from the regular outlines; a run with a
// character the design's cut lacks is set in the cut for the translations, as the page sets it.
#pragma once

#include "core/captions/text_metrics.h"
#include "web/web_faces.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace tidora {

class FontFileMetrics final : public TextMetrics {
  public:
    // The cut faces' files (WOFF2 or any format FreeType reads), by WebFace: the design's, and the
    // translations' (none for a tool that lays out Japanese alone).
    FontFileMetrics(const std::string& gothicFile, const std::string& popFile,
                    const std::string& translatedGothicFile = {}, const std::string& translatedPopFile = {});
    ~FontFileMetrics() override;
    FontFileMetrics(const FontFileMetrics&) = delete;
    FontFileMetrics& operator=(const FontFileMetrics&) = delete;

    [[nodiscard]] double advanceOf(std::string_view run, const Font& font) override;
    [[nodiscard]] FaceExtent faceExtentOf(const Font& font) override;
    [[nodiscard]] InkBox inkOf(std::string_view run, const Font& font) override;
    [[nodiscard]] double inkAscentOf(std::string_view characters, const Font& font) override;

    // One character's advance, and its outline as SVG path data in 64ths of a design pixel from the
    // pen on the baseline (y downwards), as the browser fills it.
    [[nodiscard]] double characterAdvanceOf(char32_t character, const Font& font);
    [[nodiscard]] std::string outlineOf(char32_t character, const Font& font);

    // Whether the page sets this text in the face's cut for the translations: it holds a character
    // the design's cut lacks.
    [[nodiscard]] bool setInTranslatedCut(std::string_view text, const Font& font);

  private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
};

} // namespace tidora
