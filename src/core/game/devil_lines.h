// What the devil and the message line say: the taunt tables and the fixed texts.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tidora {

// The taunt of a safe pick for each draw value 0..24; draw value 9 has none.
inline constexpr std::array<std::string_view, 25> safePickLines{
    "そこそこ", "いよいよだな", "おしいおしい", "しぶといな",     "もうちょい",
    "当たれ",   "近いぞ",       "チャンス",     "！！！",         "",
    "右か左か", "次だな",       "今度は引くぞ", "待ったなしだな", "来たぞ",
    "よしよし", "今だ",         "予定どおりさ", "もうじきだ",     "決まりだな",
    "こいこい", "聞いてくれ",   "これからだ",   "危ないな",       "迷ってるぞ",
};
inline constexpr int noLineDraw = 9;

// The devil's gloat when the trap springs, for each draw value 0..9.
inline constexpr std::array<std::string_view, 10> trapLines{
    "勝ったぞ勝ったぞ", "ガッハッハー",     "ばらまきだー",       "思ったとおりだぜー", "やったやったー",
    "おそれいったか",   "よっしゃよっしゃ", "何度やっても同じさ", "見てのとおりだ",     "やっぱりかー",
};

inline constexpr std::string_view beatenLine = "まいったー";
inline constexpr std::string_view winMessage =
    "町内のごみステーションが直り、ごみは飛散しなくなりました。これからもごみは正しく出しましょう。";
inline constexpr std::string_view trapMessage =
    "ごみはばらまかれてしまいました。早くばらまきデビルを退治してください";

// The safe-pick line for a draw value, or nothing for the value that keeps the old line.
[[nodiscard]] constexpr std::optional<std::string_view> safePickLine(int draw)
{
    if (draw == noLineDraw || draw < 0 || draw >= static_cast<int>(safePickLines.size()))
        return std::nullopt;
    return safePickLines[static_cast<std::size_t>(draw)];
}

} // namespace tidora
