// Where the HP button's address leads on Windows: a web address as it is, a relative one inside the game's
// folder.
#pragma once

#include <string>
#include <string_view>

namespace tidora::win32 {

// What to hand to the shell's "open" verb for an address: an address with a scheme unchanged, a
// relative reference (such as "home/index.html") as a path under the folder tidora.exe is in.
[[nodiscard]] std::wstring shellTargetOf(std::string_view address, const std::wstring& programFolder);

// The folder tidora.exe is in, without a trailing separator.
[[nodiscard]] std::wstring programFolder();

} // namespace tidora::win32
