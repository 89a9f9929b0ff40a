// The two faces carried inside tidora.exe, and which of them stands in for each design face.
#pragma once

#include "core/controls.h"

#include <string_view>

namespace tidora::win32 {

// IPA P Gothic cut to the game's characters for the gothic design faces, Reggae One cut likewise
// for the pop ones: the same pairs as on the Linux desktop and in the browser.
enum class StandIn { gothic, pop };

[[nodiscard]] constexpr StandIn standInFor(Face face)
{
    switch (face) {
    case Face::msPGothic:
    case Face::soeiKakuGothic:
        return StandIn::gothic;
    case Face::soeiPop:
    case Face::soeiPopS:
        return StandIn::pop;
    }
    return StandIn::gothic;
}

// Its key in the build's files: "gothic" or "pop".
[[nodiscard]] constexpr std::string_view keyOf(StandIn face)
{
    return face == StandIn::pop ? "pop" : "gothic";
}

// The family name the cut face carries (a cut face may not keep the original's name).
[[nodiscard]] constexpr std::wstring_view familyOf(StandIn face)
{
    return face == StandIn::pop ? L"tidora pop" : L"tidora gothic";
}

// The face name exactly as the design asks for it.
[[nodiscard]] constexpr std::wstring_view designFaceName(Face face)
{
    switch (face) {
    case Face::msPGothic:
        return L"ＭＳ Ｐゴシック";
    case Face::soeiKakuGothic:
        return L"HGP創英角ｺﾞｼｯｸUB";
    case Face::soeiPop:
        return L"HG創英角ﾎﾟｯﾌﾟ体";
    case Face::soeiPopS:
        return L"HGS創英角ﾎﾟｯﾌﾟ体";
    }
    return {};
}

} // namespace tidora::win32
