// Every text the game can show, with the font it is shown in: what the cut faces must hold.
#pragma once

#include "core/controls.h"

#include <string>
#include <utility>
#include <vector>

namespace tidora {

// The design's captions (labels, grade row, buttons), every taunt and gloat, and both messages.
[[nodiscard]] std::vector<std::pair<std::string, Font>> everyShownText();

} // namespace tidora
