// Pictures stretched to their boxes, transparent pixels kept, one rendering per size and ratio.
#include "qt/picture_book.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tidora {
namespace {

// A 4 x 4 picture: transparent left half, opaque red right half.
QString writeFixture(const QTemporaryDir& dir)
{
    // The file lives inside the temporary directory, so that directory has to stay alive for as
    // long as the book may read the path.
    const QString path = dir.filePath(QStringLiteral("half.svg"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The viewBox is 4 units wide and the red rectangle covers x 2 to 4. Stretched to 40 x 10, the
    // edge falls at logical x 20, and everything left of it stays transparent.
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" viewBox="0 0 4 4">)"
               R"(<rect x="2" y="0" width="2" height="4" fill="#ff0000"/></svg>)");
    return path;
}

TEST(PictureBook, StretchesToTheBoxKeepingTransparency)
{
    QTemporaryDir dir;
    PictureBook book({{Picture::devil, writeFixture(dir)}});
    // Each ratio must keep the logical size at 40 x 10 while the device size grows: at ratio 2 the
    // pixmap is 80 x 20.
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap pixmap = book.pixmap(Picture::devil, QSize(40, 10), ratio);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(40, 10));
        EXPECT_EQ(pixmap.size(), QSize(40, 10) * ratio);
        const QImage image = pixmap.toImage();
        EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
        // At ratio 2, logical (18, 9) becomes device (36, 18), just left of the edge at device x
        // 40. Logical (39, 9) becomes device (78, 18), the last column and row, which shows that
        // the red reaches the far corner.
        EXPECT_EQ(image.pixelColor(static_cast<int>(18 * ratio), static_cast<int>(9 * ratio)).alpha(), 0);
        EXPECT_EQ(image.pixelColor(static_cast<int>(22 * ratio), 0), QColor(255, 0, 0));
        EXPECT_EQ(image.pixelColor(static_cast<int>(39 * ratio), static_cast<int>(9 * ratio)),
                  QColor(255, 0, 0));
    }
}

TEST(PictureBook, RendersOncePerSizeAndRatio)
{
    QTemporaryDir dir;
    PictureBook book({{Picture::garbage, writeFixture(dir)}});
    const QPixmap first = book.pixmap(Picture::garbage, QSize(8, 8), 1);
    // An equal cacheKey means the same pixmap came back for the same picture, size and ratio. A
    // new ratio gives a new one.
    EXPECT_EQ(book.pixmap(Picture::garbage, QSize(8, 8), 1).cacheKey(), first.cacheKey());
    EXPECT_NE(book.pixmap(Picture::garbage, QSize(8, 8), 2).cacheKey(), first.cacheKey());
}

TEST(PictureBook, AMissingPictureIsNullNotACrash)
{
    // Two cases both give a null pixmap: a file that cannot be read, and a picture the book was
    // never given a source for.
    PictureBook book({{Picture::victory, QStringLiteral("/nonexistent/victory.svg")}});
    EXPECT_TRUE(book.pixmap(Picture::victory, QSize(10, 10), 1).isNull());
    EXPECT_TRUE(book.pixmap(Picture::devil, QSize(10, 10), 1).isNull());
}

} // namespace
} // namespace tidora
