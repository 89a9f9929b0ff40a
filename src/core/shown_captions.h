// Every caption the window's labels can show, with the font it is shown in: what a front end makes room for.
#pragma once

#include "core/controls.h"
#include "core/texts/language.h"

#include <string>
#include <vector>

namespace tidora {

// Each caption a label can show in a language, as that label of the design holding it: the
// design's own captions and every line the rules put in the labels (taunts, gloats, the win and
// trap messages), and the notice line every front end shows along the bottom edge
// (home_page_opening.h). The holes, which never show text, are left out.
[[nodiscard]] std::vector<Label> everyShownCaption(const Language& language = Language());

// Whether two fonts draw the same glyphs: the same face, whole pixel size and weight.
[[nodiscard]] bool drawAlike(const Font& a, const Font& b);

// Every caption shown in a language in a font that draws alike with this one, run together (UTF-8).
[[nodiscard]] std::string textShownIn(const Font& font, const Language& language = Language());

} // namespace tidora
