// Text measurement, timers, repaints and window effects handed to the page.
#include "web/web_front_end.h"

#include "core/form.h"
#include "web/web_faces.h"

#include <cmath>
#include <string>

namespace tidora {

Extent WebFrontEnd::measureOneLine(std::string_view caption, const Font& font)
{
    const int pixelSize = pixelSizeOf(font.points);
    const auto advance = host_.call<double>("measureText", std::string(caption),
                                            std::string(keyOf(webFaceOf(font.face))), pixelSize, font.bold);
    return {std::ceil(advance) * twipsPerPixel, pixelSize * twipsPerPixel};
}

void WebFrontEnd::showWindow()
{
    host_.call<void>("showWindow");
}

void WebFrontEnd::unloadWindow()
{
    host_.call<void>("unloadWindow");
}

void WebFrontEnd::quit()
{
    host_.call<void>("quit");
}

void WebFrontEnd::openAddress(std::string_view address)
{
    host_.call<void>("openAddress", std::string(address));
}

void WebFrontEnd::startTimer(TimerName timer, int intervalMs)
{
    host_.call<void>("startTimer", static_cast<int>(timer), intervalMs);
}

void WebFrontEnd::stopTimer(TimerName timer)
{
    host_.call<void>("stopTimer", static_cast<int>(timer));
}

void WebFrontEnd::repaint(const Box& box)
{
    host_.call<void>("repaint", box.left / twipsPerPixel, box.top / twipsPerPixel, box.width / twipsPerPixel,
                     box.height / twipsPerPixel);
}

} // namespace tidora
