// Text form and numeric value of the state fields.
#include "core/game/state_fields.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace tidora {

// %.0f rounds to the nearest whole number. Every count the fields hold fits easily in the 32-byte
// buffer.
std::string textForm(double wholeNumber)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.0f", wholeNumber);
    return digits;
}

// Skips leading spaces and tabs, then reads an optional sign, digits and an optional fraction. It
// stops at the first other character and has no exponent form. So "" and "Text1" read as 0, and
// "12ab" reads as 12.
double numericValue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    double sign = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        sign = text[i] == '-' ? -1 : 1;
        ++i;
    }
    double value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            value += (text[i] - '0') * scale;
            scale /= 10;
        }
    }
    return sign * value;
}

} // namespace tidora
