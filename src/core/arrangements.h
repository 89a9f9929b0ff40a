// Where the controls stand on screens of other shapes: the design, and compact arrangements for phones.
#pragma once

#include "core/form.h"
#include "core/front_end.h"

#include <string_view>

namespace tidora {

// The design is what a desktop-sized window shows. The compact arrangements keep every control,
// caption, font, colour, picture and the stacking order and change only places and sizes: the
// station panel, with its holes, sign, garbage and the victory picture over it, moves and scales as
// one unit; the other controls get places of their own.
enum class Arrangement {
    design,
    portrait,  // a phone held upright: narrow and tall
    landscape, // a phone on its side, or any short screen
};
inline constexpr int arrangementCount = 3;

// An arrangement's name: "design", "portrait", "landscape".
[[nodiscard]] std::string_view arrangementName(Arrangement arrangement);

// The client area an arrangement is laid out for, in twips: every control lies inside it.
[[nodiscard]] Extent referenceSize(Arrangement arrangement);

// The least client area a window in that arrangement needs, in twips: every control in it, with a
// margin. Below it, the buttons, the panel or the grade row would be cut.
[[nodiscard]] Extent minimumClientSize(Arrangement arrangement);

// How much of the design's size the station panel takes in an arrangement.
[[nodiscard]] double panelScale(Arrangement arrangement);

// How far a window in that arrangement is scaled to fit a screen area (any unit, as long as the
// arrangement's size is taken in the same one: pixels at 15 twips each): the design never grows
// beyond its own size, the compact ones fill the screen.
[[nodiscard]] double fitScale(Arrangement arrangement, double width, double height);

// The arrangement for a screen area in logical pixels: the design while it shows at three quarters
// of its size or more, otherwise the one that shows the station panel largest.
[[nodiscard]] Arrangement arrangementFor(double width, double height);

// A fresh window laid out in an arrangement, its texts in a language.
[[nodiscard]] Form arrangedForm(Arrangement arrangement, const Language& language = Language());

// Moves a window's controls from one arrangement to another, keeping everything else: captions,
// colours, visibility, the sizes labels took from their captions. The garbage keeps its place
// relative to the panel, then is brought inside the new client area where it lies beyond the edge
// it flies to. The client area becomes the new arrangement's reference size.
void rearrange(Form& form, Arrangement from, Arrangement to);

} // namespace tidora
