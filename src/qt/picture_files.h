// The game's picture files and the sizes drawn before the first frame, shared with the build-time renderer.
#pragma once

#include "core/controls.h"

#include <array>
#include <string>
#include <string_view>

namespace tidora {

// Where a picture's SVG file is compiled into the program.
[[nodiscard]] inline std::string pictureResource(Picture picture)
{
    return ":/pictures/" + std::string(pictureFileName(picture)) + ".svg";
}

inline constexpr std::string_view iconResource = ":/pictures/icon.svg";

// The window icon's sizes: title bars and task switchers ask for these; larger icons come from the
// installed theme.
inline constexpr std::array windowIconSizes{16, 24, 32, 48, 64};

// The device pixel ratios for which the pictures on the start screen are drawn at build time.
inline constexpr std::array prerenderedRatios{1, 2};

} // namespace tidora
