// The effect timers: the taunt line fades, the garbage flies out, the station panel flashes.
#pragma once

#include "../app/form.h"

namespace tidora {

void timer1Timer(Form& form); // hides the taunt line once
void timer2Timer(Form& form); // one step of the fly-out
void timer3Timer(Form& form); // one step of the panel flash

} // namespace tidora
