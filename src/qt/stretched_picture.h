// Drawing a picture file at a size, for the program and for the build-time renderer alike.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace tidora {

// Renders one picture file (SVG through Qt's svg image-format plugin, or any raster Qt reads) to a
// premultiplied image of the given device size, ignoring its proportions. Null when the file
// cannot be read.
[[nodiscard]] QImage renderStretched(const QString& path, QSize deviceSize);

} // namespace tidora
