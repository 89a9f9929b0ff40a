// Build-time tool: draws the game's SVG icon as a square PNG of a given size, for the icon theme.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

namespace {

// Prints the message and its detail on one line to stderr and returns EXIT_FAILURE, so main can
// return the call directly.
int fail(const char* message, const char* detail)
{
    std::fprintf(stderr, "render_icon: %s%s\n", message, detail);
    return EXIT_FAILURE;
}

// Stops at the first pixel with nonzero alpha. An image still wholly transparent after rendering
// means nothing was drawn.
bool anyPixelShows(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
        return fail("usage: render_icon <icon.svg> <size in pixels> <output.png>", "");

    bool sizeOk = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&sizeOk);
    // Rejects text that is not a number, such as "abc", and sizes outside 1 to 4096, such as "0".
    if (!sizeOk || size < 1 || size > 4096)
        return fail("not a usable size: ", argv[2]);

    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid())
        return fail("cannot read the picture ", argv[1]);
    // Fits a non-square drawing into the square without stretching; the unused margin stays
    // transparent.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The contents of a new QImage are uninitialised, so it is cleared to transparent before
    // drawing.
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so it ends before the image is checked and saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    if (!anyPixelShows(image))
        return fail("the picture came out empty: ", argv[1]);

    // Straight (non-premultiplied) alpha is what PNG stores.
    if (!image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[3]), "PNG"))
        return fail("cannot write ", argv[3]);
    return EXIT_SUCCESS;
}
