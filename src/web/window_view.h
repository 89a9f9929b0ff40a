// The window as the page sees it, written as JSON: what to draw, and what a screen reader reads.
#pragma once

#include "core/form.h"
#include "core/screen_reading.h"
#include "core/screen_units.h"
#include "web/json_text.h"

#include <string>
#include <vector>

namespace tidora {

// The name a part goes by on the page, in the game's own words ("message", "panel", "garbage-2",
// "hole-7"...): the same part keeps it from window to window.
[[nodiscard]] std::string partId(ControlRef part);

// {left, top, width, height} in the page's pixels.
void writeBox(JsonText& json, const Box& box, const PixelScale& pixels);

// The paint list, bottom to top: each item's part id, box and how it is drawn (shape, picture or
// label).
void writePaintList(JsonText& json, const Form& form, const std::vector<ControlRef>& paintList,
                    const PixelScale& pixels);

// The parts in reading order: id, name, box, whether it reads as text, and for the station panel
// its shown holes with their states.
void writeParts(JsonText& json, const Form& form, const PixelScale& pixels);

// The colours the page paints with beside the controls' own: the window's background and the
// focus ring's two bands.
void writeColours(JsonText& json, const Form& form);

// The push buttons in focus order as the page makes them: the name the page presses it by, caption,
// font and face colour (null for a standard face). Their places come with each view.
void writeButtonFaces(JsonText& json, const Form& form);

// What to tell a screen reader: each change with its part's id (null for the window).
void writeAnnouncements(JsonText& json, const std::vector<Announcement>& said);

} // namespace tidora
