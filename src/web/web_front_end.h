// The browser front end on the C++ side: forwards what the session asks for to the page's host object.
#pragma once

#include "core/front_end.h"

namespace tidora {

// The host is the JavaScript object the page registered under this number (see js/engine.js), with
// the methods measureText(caption, faceKey, pixelSize, bold) returning the advance width in pixels,
// showWindow(), unloadWindow(), quit(), openAddress(url), startTimer(index, intervalMs),
// stopTimer(index) and repaint(left, top, width, height) in pixels.
class WebFrontEnd : public FrontEnd {
  public:
    explicit WebFrontEnd(int host) : host_(host) {}

    [[nodiscard]] Extent measureOneLine(std::string_view caption, const Font& font) override;
    void showWindow() override;
    void unloadWindow() override;
    void quit() override;
    void openAddress(std::string_view address) override;
    void startTimer(TimerName timer, int intervalMs) override;
    void stopTimer(TimerName timer) override;
    void repaint(const Box& box) override;

  private:
    int host_;
};

} // namespace tidora
