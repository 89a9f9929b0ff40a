// Where the pages shipped with the game are: beside the program in the build tree, or installed.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>
#include <string_view>

namespace tidora {

// The installed pages' folder seen from the program's: the program is in <prefix>/games and the
// pages in <prefix>/share/tidora (packaging/install.cmake).
inline constexpr std::string_view installedPagesFromProgram = "../share/tidora";

// What the system's browser is handed for an address from the game: an absolute address as it is;
// a relative one names a shipped page, looked for first beside the program (a game run from the
// build tree) and then among the installed pages, and becomes that file's file: address. Nothing
// when the page is in neither place.
[[nodiscard]] std::optional<QUrl> browserAddress(std::string_view address, const QString& programFolder);

} // namespace tidora
