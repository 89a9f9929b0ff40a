// The window's Load handler: draws the trap.
#pragma once

#include "core/form.h"
#include "core/game/random_draw.h"

namespace tidora {

inline constexpr int trapDrawRange = 20;

void formLoad(Form& form, const DrawInteger& draw);

} // namespace tidora
