// The window's Load handler: draws the trap.
#pragma once

#include "../app/form.h"
#include "random_draw.h"

namespace tidora {

inline constexpr int trapDrawRange = 20;

void formLoad(Form& form, const DrawInteger& draw);

} // namespace tidora
