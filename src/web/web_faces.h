// Which of the two cut faces stands in for each design face in the browser, and its key in the page.
#pragma once

#include "core/controls.h"

#include <string_view>

namespace tidora {

// The two faces the page loads: IPA P Gothic cut for the gothic design faces, Reggae One cut for
// the pop ones (the same pairs the desktop substitutes).
enum class WebFace { gothic, pop };

[[nodiscard]] constexpr WebFace webFaceOf(Face face)
{
    switch (face) {
    case Face::msPGothic:
    case Face::soeiKakuGothic:
        return WebFace::gothic;
    case Face::soeiPop:
    case Face::soeiPopS:
        return WebFace::pop;
    }
    return WebFace::gothic;
}

// The key of a cut face in the page's files and tables: "gothic" or "pop".
[[nodiscard]] constexpr std::string_view keyOf(WebFace face)
{
    return face == WebFace::pop ? "pop" : "gothic";
}

} // namespace tidora
