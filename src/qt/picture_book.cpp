// Rendering and caching the pictures.
#include "qt/picture_book.h"

#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>
#include <utility>

namespace tidora {

namespace {

void reportMissing(const QString& path)
{
    std::fprintf(stderr, "tidora: cannot draw the picture %s\n", qPrintable(path));
}

} // namespace

QImage renderStretched(const QString& path, QSize deviceSize)
{
    if (deviceSize.isEmpty())
        return {};
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return {};
        renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
        QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(deviceSize)));
        return image;
    }
    QImageReader reader(path);
    QImage source = reader.read();
    if (source.isNull())
        return {};
    return source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

PictureBook::PictureBook() : PictureBook(gameSources()) {}

PictureBook::PictureBook(Sources sources) : sources_(std::move(sources)) {}

PictureBook::Sources PictureBook::gameSources()
{
    return {
        {Picture::devil, QStringLiteral(":/pictures/devil.svg")},
        {Picture::beatenDevil, QStringLiteral(":/pictures/devil-beaten.svg")},
        {Picture::victory, QStringLiteral(":/pictures/victory.svg")},
        {Picture::garbage, QStringLiteral(":/pictures/garbage.svg")},
    };
}

QPixmap PictureBook::pixmap(Picture picture, QSize logicalSize, qreal devicePixelRatio)
{
    const Key key{picture, logicalSize.width(), logicalSize.height(), devicePixelRatio};
    if (const auto found = rendered_.find(key); found != rendered_.end())
        return found->second;

    QPixmap result;
    if (const auto source = sources_.find(picture); source != sources_.end()) {
        const QSize deviceSize(static_cast<int>(std::lround(logicalSize.width() * devicePixelRatio)),
                               static_cast<int>(std::lround(logicalSize.height() * devicePixelRatio)));
        QImage image = renderStretched(source->second, deviceSize);
        if (image.isNull()) {
            reportMissing(source->second);
        } else {
            image.setDevicePixelRatio(devicePixelRatio);
            result = QPixmap::fromImage(std::move(image));
        }
    }
    rendered_.emplace(key, result);
    return result;
}

QIcon PictureBook::windowIcon()
{
    const QString path = QStringLiteral(":/pictures/icon.svg");
    QIcon icon;
    // The title bar and task switchers ask for these; larger icons come from the installed theme.
    for (const int size : {16, 24, 32, 48, 64}) {
        const QImage image = renderStretched(path, QSize(size, size));
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    if (icon.isNull())
        reportMissing(path);
    return icon;
}

} // namespace tidora
