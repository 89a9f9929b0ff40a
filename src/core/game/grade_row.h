// The grade row's two timers: the earned letter flashes teal and red.
#pragma once

#include "core/form.h"

#include <optional>

namespace tidora {

// Teal becomes red and red becomes teal; any other colour is left alone.
void flashGradeLetter(Label& letter);

// The grade letter (index into the grade row) a repair count earns, if any.
[[nodiscard]] std::optional<int> gradeLetterFor(double repairs);

// Whether the letter that flashes shows its red: the earned one after the trap, V after a win.
[[nodiscard]] bool earnedLetterOnRed(const Form& form);
[[nodiscard]] bool winLetterOnRed(const Form& form);

void timer4Timer(Form& form); // after the trap: the earned letter
void timer5Timer(Form& form); // after a win: "V"

} // namespace tidora
