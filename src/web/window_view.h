// The window as the page sees it, written as JSON: what to draw, and what a screen reader reads.
#pragma once

#include "core/commands/home_page_opening.h"
#include "core/form.h"
#include "core/screen_reading.h"
#include "core/screen_units.h"
#include "core/session.h"
#include "core/window_parts.h"
#include "web/json_text.h"

#include <string>
#include <vector>

namespace tidora {

// {left, top, width, height} in the page's pixels.
void writeBox(JsonText& json, const Box& box, const PixelScale& pixels);

// The session's paint list, bottom to top: each item's part id, box and how it is drawn (shape,
// picture, or label with its caption's lines as the session laid them out).
void writePaintList(JsonText& json, const Session& session, const PixelScale& pixels);

// Every caption the window's labels can show in its language, each laid out in its label's box of the
// session's window as the page would draw it (an auto-sized label sized to it first): the label's part id,
// caption, font, box and lines.
void writeShownCaptions(JsonText& json, const Session& session, const PixelScale& pixels);

// The parts in reading order: id, name, box, whether it reads as text, and for the station panel
// its shown holes with their states.
void writeParts(JsonText& json, const Form& form, const PixelScale& pixels);

// The colours the page paints with beside the controls' own: the window's background and the
// focus ring's two bands.
void writeColours(JsonText& json, const Form& form);

// The push buttons in focus order as the page makes them: the name the page presses it by, caption,
// font and face colour (null for a standard face). Their places come with each view.
void writeButtonFaces(JsonText& json, const Form& form);

// A notice to show along the bottom of the play area ({text, face, size, bold, fore, back, height,
// shownMs}), or null.
void writeNotice(JsonText& json, const Notice* notice, const PixelScale& pixels);

// What to tell a screen reader: each change with its part's id (null for the window).
void writeAnnouncements(JsonText& json, const std::vector<Announcement>& said);

} // namespace tidora
