// What a screen reader says of the window's controls, the same in every front end.
#pragma once

#include "core/form.h"

#include <optional>
#include <string>
#include <string_view>

namespace tidora {

// How a hole is named, its number left open: "穴 %d".
inline constexpr std::string_view holeNameFormat = "穴 %d";

// "穴 1" .. "穴 20": a hole by its number as a player counts, from 1, in a language.
[[nodiscard]] std::string holeName(int index, const Language& language = Language());

// The index in the grade row of the letter that flashes: "V" after a win, the earned letter after
// the trap; nothing while the game is on.
[[nodiscard]] std::optional<int> flashingGradeLetter(const Form& form);

// The grade row read as one sentence, naming the flashing letter: "今回の成績は B です". Empty
// while the row is hidden.
[[nodiscard]] std::string gradeRowSentence(const Form& form);

} // namespace tidora
