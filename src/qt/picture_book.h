// The window's pictures, each drawn once per box size and pixel density and kept.
#pragma once

#include "core/controls.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <map>
#include <tuple>

namespace tidora {

class PictureBook {
  public:
    // Where each picture comes from: a resource or file path, SVG or any raster Qt reads.
    using Sources = std::map<Picture, QString>;

    PictureBook(); // the game's own pictures, compiled in
    explicit PictureBook(Sources sources);

    // The picture stretched to a box of the given logical size, at the given device pixel ratio;
    // transparent pixels stay transparent. A null pixmap when the picture cannot be had.
    [[nodiscard]] QPixmap pixmap(Picture picture, QSize logicalSize, qreal devicePixelRatio);

    // The window icon at the sizes desktops ask for.
    [[nodiscard]] static QIcon windowIcon();

    [[nodiscard]] static Sources gameSources();

  private:
    using Key = std::tuple<Picture, int, int, qreal>;
    Sources sources_;
    std::map<Key, QPixmap> rendered_;
};

// A picture file at a device size, ignoring its proportions: the copy drawn at build time when
// there is one, otherwise drawn now.
[[nodiscard]] QImage pictureImage(const QString& path, QSize deviceSize);

} // namespace tidora
