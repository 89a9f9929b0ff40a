// UTF-8 from the core to the UTF-16 that Windows takes, and back.
#pragma once

#include <string>
#include <string_view>

namespace tidora::win32 {

[[nodiscard]] std::wstring wideOf(std::string_view utf8);
[[nodiscard]] std::string utf8Of(std::wstring_view wide);

} // namespace tidora::win32
