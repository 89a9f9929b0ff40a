// The Windows front end: keeps the one game window, runs the session's timers and measures text.
#pragma once

#include "core/commands/home_page_opening.h"
#include "core/front_end.h"
#include "core/game/random_draw.h"
#include "core/session.h"
#include "win32/caption_painter.h"
#include "win32/faces.h"
#include "win32/form_window.h"
#include "win32/picture_book.h"
#include "win32/text_metrics.h"

#include <windows.h>

#include <memory>
#include <string_view>
#include <vector>

namespace tidora::win32 {

class GameHost final : public FrontEnd {
  public:
    // Every window in the language given (the design's Japanese unless told).
    GameHost(HINSTANCE instance, DrawInteger draw, Language language = Language());
    ~GameHost() override;
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Program start: the first window, centred on the primary monitor's work area.
    void start() { session_.start(); }
    // The message loop, until the last window is gone; the program's exit code.
    int run();

    [[nodiscard]] Session& session() { return session_; }

    [[nodiscard]] TextMetrics& textMetrics() override { return metrics_; }
    void showWindow() override;
    void unloadWindow() override;
    void quit() override;
    void openAddress(std::string_view address) override;
    void startTimer(TimerName timer, int intervalMs) override;
    void stopTimer(TimerName timer) override;
    void repaint(const Box& box) override;
    [[nodiscard]] bool prefersReducedMotion() override;

    // For the window procedure of the message-only window the timers run on.
    void adopt(HWND window) { timers_ = window; }
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    void destroyRetired();

    HINSTANCE instance_;
    Faces faces_;
    GdiTextMetrics metrics_;
    CaptionPainter captions_;
    PictureBook pictures_;
    HWND timers_ = nullptr; // a message-only window: timers run while no game window exists
    Session session_;
    std::unique_ptr<FormWindow> window_;
    std::vector<std::unique_ptr<FormWindow>> retired_; // unloaded, destroyed once their event is over
    HMONITOR monitor_ = nullptr;                       // where the last window stood
    HomePageOpening homePage_;
};

} // namespace tidora::win32
