// The game window for tests: the real desktop front end with a known trap, pixels read back.
#pragma once

#include "headless_front_end.h"
#include "qt/form_view.h"
#include "qt/game_host.h"
#include "qt/picture_book.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <string>
#include <vector>

namespace tidora {

// The desktop front end with its first window shown, a known trap, its texts in a language, and
// the addresses it would hand to the browser recorded instead; with failOpening, each of them fails
// to open.
struct ViewFixture {
    explicit ViewFixture(int trap = 19, Language language = Language())
        : host(
              fixedDraw(trap),
              [this](QWidget*, std::string_view address, const std::function<void()>& failed) {
                  opened.emplace_back(address);
                  if (failOpening)
                      failed();
              },
              language)
    {
        host.start();
        view = host.window();
    }
    std::vector<std::string> opened;
    bool failOpening = false;
    GameHost host;
    FormView* view = nullptr;
    PictureBook& pictures = host.pictures();
};

// The whole window, buttons included, rendered at a device pixel ratio.
inline QImage renderAt(QWidget& widget, qreal ratio)
{
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}

// The pixel at a logical point of a rendered window.
inline QColor pixelAt(const QImage& image, double x, double y)
{
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

// The device pixels of a logical rectangle of a rendered window.
inline QRect devicePixels(const QImage& image, QRectF logical)
{
    const qreal ratio = image.devicePixelRatio();
    return {static_cast<int>(logical.left() * ratio), static_cast<int>(logical.top() * ratio),
            static_cast<int>(logical.width() * ratio), static_cast<int>(logical.height() * ratio)};
}

// Counts the pixels of a logical rectangle that are close to a colour.
inline int countNear(const QImage& image, QRectF logical, QColor colour, int tolerance = 40)
{
    const QRect device = devicePixels(image, logical);
    int count = 0;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance &&
                std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

// Whether every pixel of a logical rectangle has exactly the colour.
inline bool allPixels(const QImage& image, QRectF logical, QColor colour)
{
    const QRect device = devicePixels(image, logical);
    return countNear(image, logical, colour, 0) == device.width() * device.height();
}

} // namespace tidora
