// A front end without a screen: records what the session asks of it, for tests and benchmarks.
#pragma once

#include "core/front_end.h"
#include "core/screen_units.h"
#include "core/session.h"

#include <array>
#include <string>
#include <vector>

namespace tidora {

// Its measurements: every character takes a full em and its ink a pixel in from each side, the face
// reaching 3/4 em above the baseline and 1/4 below: an auto-sized label becomes an em high and an em
// wide for every character.
class HeadlessFrontEnd : public FrontEnd, public TextMetrics {
  public:
    // Window effects in the order they were asked for: "show", "unload", "quit" or an address.
    std::vector<std::string> calls;
    // Boxes asked to be repainted since the last clear.
    std::vector<Box> repainted;
    // The timers the front end runs now, with their intervals (0: not running).
    std::array<int, timerCount> running{};
    // Captions whose ink was measured: one for each auto-sized label fitted.
    int measurements = 0;
    // The player's motion setting as the platform reports it, and how often it was asked.
    bool reducedMotion = false;
    int motionAsks = 0;

    TextMetrics& textMetrics() override { return *this; }
    double advanceOf(std::string_view run, const Font& font) override
    {
        return pixelSizeOf(font.points) * static_cast<double>(charactersIn(run));
    }
    FaceExtent faceExtentOf(const Font& font) override
    {
        const double em = pixelSizeOf(font.points);
        return {0.75 * em, 0.25 * em};
    }
    InkBox inkOf(std::string_view run, const Font& font) override
    {
        ++measurements;
        const double em = pixelSizeOf(font.points);
        return {1, -0.75 * em, HeadlessFrontEnd::advanceOf(run, font) - 1, 0.25 * em};
    }
    double inkAscentOf(std::string_view, const Font& font) override
    {
        return 0.75 * pixelSizeOf(font.points);
    }

    void showWindow() override { calls.emplace_back("show"); }
    void unloadWindow() override { calls.emplace_back("unload"); }
    void quit() override { calls.emplace_back("quit"); }
    void openAddress(std::string_view address) override { calls.emplace_back(address); }
    void startTimer(TimerName timer, int intervalMs) override
    {
        running[static_cast<std::size_t>(timer)] = intervalMs;
    }
    void stopTimer(TimerName timer) override { running[static_cast<std::size_t>(timer)] = 0; }
    void repaint(const Box& box) override { repainted.push_back(box); }
    bool prefersReducedMotion() override
    {
        ++motionAsks;
        return reducedMotion;
    }

    [[nodiscard]] bool runs(TimerName timer) const { return running[static_cast<std::size_t>(timer)] != 0; }

    // Code points in a UTF-8 text.
    static std::size_t charactersIn(std::string_view text)
    {
        std::size_t n = 0;
        for (const char c : text)
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    }
};

// Every draw gives the same value (modulo its range): the trap and every line are known.
inline DrawInteger fixedDraw(int value)
{
    return [value](int n) { return static_cast<std::int16_t>(value % n); };
}

// A session on a headless front end, its window shown.
struct HeadlessGame {
    explicit HeadlessGame(DrawInteger draw = fixedDraw(19)) : session(frontEnd, std::move(draw))
    {
        session.start();
    }
    HeadlessFrontEnd frontEnd;
    Session session;
};

} // namespace tidora
