// Drawing and keeping the pictures.
#include "qt/picture_book.h"

#include "qt/picture_files.h"
#include "qt/prerendered_pictures.h"
#include "qt/stretched_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace tidora {

namespace {

void reportMissing(const QString& path)
{
    std::fprintf(stderr, "tidora: cannot draw the picture %s\n", qPrintable(path));
}

QString qStringOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// A prerendered copy is used only when both the path and the exact device size match. Any other
// size is drawn now, stretched.
QImage pictureImage(const QString& path, QSize deviceSize)
{
    const auto prerendered = prerenderedPictures();
    const auto found = std::find_if(prerendered.begin(), prerendered.end(), [&](const PrerenderedPicture& p) {
        return p.width == deviceSize.width() && p.height == deviceSize.height() &&
               qStringOf(p.source) == path;
    });
    if (found == prerendered.end())
        return renderStretched(path, deviceSize);
    // The pixels stay where the program keeps them; whoever changes the image gets a copy.
    return QImage(reinterpret_cast<const uchar*>(found->pixels), found->width, found->height,
                  found->width * static_cast<qsizetype>(sizeof(std::uint32_t)),
                  QImage::Format_ARGB32_Premultiplied);
}

PictureBook::PictureBook() : PictureBook(gameSources()) {}

PictureBook::PictureBook(Sources sources) : sources_(std::move(sources)) {}

PictureBook::Sources PictureBook::gameSources()
{
    Sources sources;
    for (const Picture picture : {Picture::devil, Picture::beatenDevil, Picture::victory, Picture::garbage})
        sources.emplace(picture, qStringOf(pictureResource(picture)));
    return sources;
}

QPixmap PictureBook::pixmap(Picture picture, QSize logicalSize, qreal devicePixelRatio)
{
    // The ratio is compared exactly, so 1.5 and 1.25 are cached separately.
    const Key key{picture, logicalSize.width(), logicalSize.height(), devicePixelRatio};
    if (const auto found = rendered_.find(key); found != rendered_.end())
        return found->second;

    QPixmap result;
    if (const auto source = sources_.find(picture); source != sources_.end()) {
        // Each side is rounded to the nearest whole pixel: a 100×50 box at ratio 1.25 becomes
        // 125×63.
        const QSize deviceSize(static_cast<int>(std::lround(logicalSize.width() * devicePixelRatio)),
                               static_cast<int>(std::lround(logicalSize.height() * devicePixelRatio)));
        const QImage image = pictureImage(source->second, deviceSize);
        if (image.isNull()) {
            reportMissing(source->second);
        } else {
            result = QPixmap::fromImage(image);
            // With the ratio set, the pixmap's logical size equals the box size requested.
            result.setDevicePixelRatio(devicePixelRatio);
        }
    }
    // A failed drawing is cached too, as a null pixmap, so each missing picture is reported once
    // per size and ratio.
    rendered_.emplace(key, result);
    return result;
}

QIcon PictureBook::windowIcon()
{
    const QString path = qStringOf(iconResource);
    QIcon icon;
    for (const int size : windowIconSizes) {
        const QImage image = pictureImage(path, QSize(size, size));
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    // Sizes that fail are skipped; the icon is reported missing only when no size could be drawn.
    if (icon.isNull())
        reportMissing(path);
    return icon;
}

} // namespace tidora
