// Stretching a picture file to a device size.
#include "qt/stretched_picture.h"

#include <QImageReader>

namespace tidora {

QImage renderStretched(const QString& path, QSize deviceSize)
{
    if (deviceSize.isEmpty())
        return {};
    QImageReader reader(path);
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        // The plugin draws the whole picture onto a transparent image of exactly this size.
        reader.setScaledSize(deviceSize);
        const QImage image = reader.read();
        if (image.size() != deviceSize)
            return {};
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    const QImage source = reader.read();
    if (source.isNull())
        return {};
    return source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace tidora
