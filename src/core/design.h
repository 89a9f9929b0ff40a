// The window as it stands when created: the design-time description of all 49 controls.
#pragma once

#include "core/form.h"

namespace tidora {

inline constexpr double designClientWidth = 13425;  // twips, 895 pixels
inline constexpr double designClientHeight = 10155; // twips, 677 pixels

// A fresh window, every control at its design-time values, its texts in a language: every caption
// but the grade letters, which every language keeps, and the window's title.
[[nodiscard]] Form designForm(const Language& language = Language());

} // namespace tidora
