// The parts of the game window that a player names and a screen reader finds: which part a control
// or a point belongs to, where a part lies and the id it keeps.
#pragma once

#include "core/form.h"

#include <optional>
#include <string>

namespace tidora::parts {

inline constexpr ControlRef message{Graphic::label3, 0};
inline constexpr ControlRef taunt{Graphic::label2, 0};
inline constexpr ControlRef devil{Graphic::de, 0};
inline constexpr ControlRef beatenDevil{Graphic::de, 1};
inline constexpr ControlRef sign{Graphic::label1, 0};
inline constexpr ControlRef panel{Graphic::shape1, 0};
inline constexpr ControlRef victory{Graphic::vv, 0};
// The grade row is one part, named by its first label, however many of its letters show.
inline constexpr ControlRef gradeRow{Graphic::ca, 0};

[[nodiscard]] constexpr ControlRef garbage(int index)
{
    return {Graphic::gomi, index};
}
[[nodiscard]] constexpr ControlRef hole(int index)
{
    return {Graphic::bag, index};
}
[[nodiscard]] constexpr bool isHole(ControlRef part)
{
    return part.graphic == Graphic::bag;
}

} // namespace tidora::parts

namespace tidora {

// The part a control belongs to: a letter of the grade row belongs to the row; every other control,
// a hole among them, is its own part.
[[nodiscard]] constexpr ControlRef partOf(ControlRef control)
{
    return control.graphic == Graphic::ca ? parts::gradeRow : control;
}

// Where a part lies, in twips: its control's box, or for the grade row the box from its first label
// to its last.
[[nodiscard]] Box partBox(const Form& form, ControlRef part);

// The part that a screen reader finds at a point (twips): the topmost of the parts it reads
// (readingOrder) and of the holes it finds on the panel (shownHoles) whose box holds the point. The
// grade row answers over its whole box, the gaps between its letters included. A point on a shown
// hole answers the hole, not the panel: a front end whose tree keeps the holes under the panel
// answers the panel at the window's level and the hole at the panel's. Nothing where no part lies,
// or where the part on top is one a screen reader does not read (a control that cannot be seen).
[[nodiscard]] std::optional<ControlRef> partAt(const Form& form, double x, double y);

// The id a part keeps from window to window, in the game's own words: "message", "taunt", "devil",
// "beaten-devil", "sign", "panel", "victory", "garbage-0".."garbage-3", "grade", "hole-0".."hole-19".
[[nodiscard]] std::string partId(ControlRef part);

} // namespace tidora
