// The browser page's own lines around the game (while it loads, when it cannot start, once it has
// ended) and its web manifest's description, in the design's Japanese; the page is built with each
// in every language.
#pragma once

#include <array>
#include <string_view>

namespace tidora {

struct PageText {
    std::string_view key; // the page's name for the line
    std::string_view text;
    std::string_view note; // for translators
};

inline constexpr std::array<PageText, 9> pageTexts{{
    {"loading", "ゲームを読み込んでいます…",
     "The browser page's line while the game loads, in the browser's own face."},
    {"ended", "ゲームを終了しました。",
     "The browser page's line once the player has quit and the browser kept the tab open, beside the "
     "button that starts a new game. One line, 16 px bold gothic."},
    {"restart", "もう一度",
     "The button beside it, which starts a new game: the same words as the window's button."},
    {"webAssemblyMissing", "このブラウザには WebAssembly がないため、ゲームを始められません。",
     "The browser page's line when the game cannot start: the browser has no WebAssembly."},
    {"webAssemblyBlocked",
     "このページを載せたサイトの設定が WebAssembly を止めているため、ゲームを始められません。",
     "The browser page's line when the game cannot start: the site serving the page forbids WebAssembly."},
    {"facesBlocked",
     "このページを載せたサイトの設定がゲームの文字（フォント）を止めているため、ゲームを始められません。",
     "The browser page's line when the game cannot start: the site serving the page forbids the game's "
     "fonts."},
    {"facesMissing", "ゲームの文字（フォント）を読み込めないため、ゲームを始められません。",
     "The browser page's line when the game cannot start: its fonts did not load."},
    {"unknown", "ゲームを始められませんでした。",
     "The browser page's line when the game cannot start, for any other reason."},
    {"manifestDescription", "ばらまきデビルの罠をよけて、ごみステーションの穴を修理するパズルゲーム。",
     "The installable page's description (its web manifest), shown where a browser or a store lists "
     "the installed game."},
}};

} // namespace tidora
