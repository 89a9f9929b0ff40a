// The frame an X11 window manager will give a window, asked for before the window is shown.
#pragma once

#include <QMargins>

#include <optional>

namespace tidora {

// Under an X11 window manager that answers _NET_REQUEST_FRAME_EXTENTS, the frame it puts around
// an ordinary window (title bar and borders), asked for with a window of our own that is never
// shown, so that the game's first window can be placed right before it is shown. Nothing on other
// platforms, under a manager that does not offer it, or when no answer comes within a tenth of a
// second.
[[nodiscard]] std::optional<QMargins> askedFrameExtents();

} // namespace tidora
