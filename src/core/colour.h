// Colours as the window stores them: 24-bit values packed 0x00BBGGRR, compared exactly.
#pragma once

#include <cstdint>

namespace tidora {

using Colour = std::uint32_t;

namespace colours {
inline constexpr Colour paleCyan = 0x00FFFFC0;
inline constexpr Colour blue = 0x00FF0000;
inline constexpr Colour darkRed = 0x000000C0;
inline constexpr Colour red = 0x000000FF;
inline constexpr Colour darkOlive = 0x00004040;
inline constexpr Colour teal = 0x00C0C000;
inline constexpr Colour magenta = 0x00FF00FF;
inline constexpr Colour yellow = 0x0000FFFF;
inline constexpr Colour green = 0x0000FF00;
inline constexpr Colour pink = 0x008080FF;
// The system's window-text colour, which outlines the station panel.
inline constexpr Colour windowText = 0x00000000;
// The focus ring around the hole with the keyboard's focus: two bands, yellow outside and black next
// to the hole, so that it shows on the blue panel, on pale cyan and on the red of the trap.
inline constexpr Colour focusRingOuter = yellow;
inline constexpr Colour focusRingInner = windowText;
} // namespace colours

constexpr int redOf(Colour c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(Colour c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(Colour c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

} // namespace tidora
