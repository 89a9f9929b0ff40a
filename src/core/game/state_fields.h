// The text form of the three state fields and how the rules read a number back out of one.
#pragma once

#include <string>
#include <string_view>

namespace tidora {

// A whole number as the state fields hold it: decimal digits, no sign, blank or leading zero.
[[nodiscard]] std::string textForm(double wholeNumber);

// The decimal number a text begins with ("18" -> 18, "Text1" -> 0), as the rules read a field.
[[nodiscard]] double numericValue(std::string_view text);

} // namespace tidora
