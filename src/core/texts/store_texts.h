// What menus and software centres show of the game (its desktop entry and AppStream entry), in the
// design's Japanese; the build writes every language's into both entries.
#pragma once

#include <array>
#include <string_view>

namespace tidora {

struct StoreText {
    std::string_view key; // the desktop entry's key: Name, GenericName, Comment, Keywords
    std::string_view text;
    std::string_view note; // for translators
};

inline constexpr std::array<StoreText, 4> storeTexts{{
    {"Name", "ごみステーション修理 tidora",
     "The game's name in menus and software centres (the AppStream name too). Keep \"tidora\"."},
    {"GenericName", "パズルゲーム", "What kind of program the game is, in menus."},
    {"Comment", "ばらまきデビルの罠にかかる前にごみステーションを修理しよう",
     "One line about the game in menus, and its summary in software centres."},
    {"Keywords", "パズル;ごみ;ゴミ;ごみステーション;修理;デビル;罠;",
     "Words a menu's search finds the game by, each ended by a semicolon."},
}};

} // namespace tidora
