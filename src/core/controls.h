// The control kinds of the game window as plain values: only the properties the game uses.
#pragma once

#include "core/colour.h"

#include <array>
#include <string>
#include <string_view>

namespace tidora {

// A control's box in twips (1440 to the inch, 15 to the pixel at 96 dots per inch).
struct Box {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    [[nodiscard]] bool contains(double x, double y) const
    {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    // Whether another box lies wholly inside this one.
    [[nodiscard]] bool covers(const Box& other) const
    {
        return other.left >= left && other.top >= top && other.left + other.width <= left + width &&
               other.top + other.height <= top + height;
    }
    bool operator==(const Box&) const = default;
};

// The four faces of the design, asked for by these exact names.
enum class Face {
    msPGothic,      // "ＭＳ Ｐゴシック"
    soeiKakuGothic, // "HGP創英角ｺﾞｼｯｸUB"
    soeiPop,        // "HG創英角ﾎﾟｯﾌﾟ体"
    soeiPopS,       // "HGS創英角ﾎﾟｯﾌﾟ体"
};

struct Font {
    Face face = Face::msPGothic;
    double points = 9;
    bool bold = false;
    bool operator==(const Font&) const = default;
};

// Point sizes at 96 dots per inch become whole pixel sizes: 21.75 pt is 29 px.
[[nodiscard]] constexpr int pixelSizeOf(double points)
{
    return static_cast<int>(points * 96.0 / 72.0 + 0.5);
}

enum class BackStyle { transparent, opaque };

struct Label {
    Box box;
    std::string caption;
    Font font;
    Colour foreColor = colours::windowText;
    Colour backColor = colours::paleCyan;
    BackStyle backStyle = BackStyle::opaque;
    bool autoSize = false;
    bool visible = true;
    bool enabled = true;
    bool operator==(const Label&) const = default;
};

// The pictures the window carries; a picture control holds one of them by reference.
enum class Picture { none, devil, beatenDevil, victory, garbage };

struct PictureEntry {
    Picture picture;
    // The name of the picture's file among the game's assets, without ".svg" (assets/devil.svg and
    // so on): every front end finds the picture under this name.
    std::string_view fileName;
    // What a screen reader calls it.
    std::string_view spokenName;
};

inline constexpr std::array<PictureEntry, 4> pictureTable{{
    {Picture::devil, "devil", "ばらまきデビル"},
    {Picture::beatenDevil, "devil-beaten", "まいったばらまきデビル"},
    {Picture::victory, "victory", "修理完了の絵"},
    {Picture::garbage, "garbage", "ごみ袋"},
}};

// The picture's entry; a control with no picture has empty names.
[[nodiscard]] constexpr PictureEntry entryOf(Picture picture)
{
    for (const PictureEntry& entry : pictureTable) {
        if (entry.picture == picture)
            return entry;
    }
    return {Picture::none, {}, {}};
}

[[nodiscard]] constexpr std::string_view pictureFileName(Picture picture)
{
    return entryOf(picture).fileName;
}

[[nodiscard]] constexpr std::string_view pictureName(Picture picture)
{
    return entryOf(picture).spokenName;
}

struct PictureBox {
    Box box;
    Picture picture = Picture::none;
    bool visible = true;
    bool operator==(const PictureBox&) const = default;
};

struct Shape {
    Box box;
    Colour backColor = colours::blue;
    Colour borderColor = colours::windowText;
    bool visible = true;
    bool operator==(const Shape&) const = default;
};

enum class ButtonStyle { standard, graphical };

struct CommandButton {
    Box box;
    std::string caption;
    Font font;
    ButtonStyle style = ButtonStyle::standard;
    Colour backColor = 0;
    int tabIndex = 0;
    bool operator==(const CommandButton&) const = default;
};

struct TextBox {
    Box box;
    std::string text;
    Font font;
    bool visible = false;
    bool operator==(const TextBox&) const = default;
};

struct Timer {
    int interval = 0; // milliseconds
    bool enabled = false;
    bool operator==(const Timer&) const = default;
};

} // namespace tidora
