// The Click handler of the holes: a safe pick, the win or the trap.
#pragma once

#include "core/form.h"
#include "core/game/random_draw.h"

namespace tidora {

inline constexpr int safePickDrawRange = 25;
inline constexpr int trapLineDrawRange = 10;

enum class BagOutcome { safePick, win, trap };

BagOutcome bagClick(Form& form, int index, const DrawInteger& draw);

} // namespace tidora
