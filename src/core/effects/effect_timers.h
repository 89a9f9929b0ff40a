// The effect timers: the taunt line fades, the garbage flies out, the station panel flashes.
#pragma once

#include "core/form.h"

namespace tidora {

void timer1Timer(Form& form); // hides the taunt line once
void timer2Timer(Form& form); // one step of the fly-out
void timer3Timer(Form& form); // one step of the panel flash

// Whether no garbage picture would move on a fly-out tick: each has reached its edge, clear of the
// station panel or at a side edge. Only a new client size can set one moving again.
[[nodiscard]] bool flyOutAtRest(const Form& form);

// Whether the station panel shows the red of its flash.
[[nodiscard]] bool panelFlashOnRed(const Form& form);

} // namespace tidora
