// A game window for tests: built from its description with a known trap, host actions recorded.
#pragma once

#include "app/form_view.h"
#include "app/picture_book.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

namespace tidora {

class RecordingHost : public WindowHost {
  public:
    std::vector<std::string> calls;
    void unloadWindow() override { calls.emplace_back("unload"); }
    void showFreshWindow() override { calls.emplace_back("show"); }
    void openInBrowser(std::string_view address) override { calls.emplace_back(address); }
};

// Every draw gives the same value (modulo its range): the trap and every line are known.
inline DrawInteger fixedDraw(int value)
{
    return [value](int n) { return static_cast<std::int16_t>(value % n); };
}

struct ViewFixture {
    explicit ViewFixture(int trap = 19, PictureBook::Sources sources = PictureBook::gameSources())
        : pictures(std::move(sources)), view(std::make_unique<FormView>(host, pictures, fixedDraw(trap)))
    {
    }
    RecordingHost host;
    PictureBook pictures;
    std::unique_ptr<FormView> view;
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
