// Where the game window goes: its frame, title bar and borders included, centred in the screen's
// free area, and never with its top-left corner off that area.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace tidora {

// The frame's top-left corner for a frame of that size: centred on each axis where it fits, at the
// area's near edge where it does not.
[[nodiscard]] QPoint centredFramePosition(QSize frame, const QRect& available);

// The zoom at which a window whose client area is this many logical pixels at the design's size
// fits in the area with its frame: 1 where it fits as it is, less where it does not.
[[nodiscard]] double zoomToFit(QSizeF client, const QMargins& frame, const QRect& available);

// The frame the next window is expected to get: the one the window manager gave the last window,
// or for the first the one it says it will give (where it can say); none without a manager.
[[nodiscard]] QMargins expectedFrameMargins();

// The free area of the screen a new window opens on.
[[nodiscard]] QRect availableAreaForNewWindow();

// Places a top-level window before it is shown, with the frame a window manager gave the last
// window, or for the first the frame the manager says it will give (where it can say); once the
// window's own frame is known, places it again if that frame differs. After that the window is left
// where the player puts it.
class FramePlacer : public QObject {
    Q_OBJECT

  public:
    static void place(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit FramePlacer(QWidget* window);
    // Whether the frame is known and the window stands where it should.
    bool settle();

    QWidget* window_;
};

} // namespace tidora
