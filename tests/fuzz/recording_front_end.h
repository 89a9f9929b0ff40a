// The headless front end as the fuzzer drives it: every callback recorded in order, the callback
// protocol checked as it happens, and a hook through which a callback can call back into the session.
#pragma once

#include "fault_report.h"
#include "headless_front_end.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tidora::fuzz {

// One callback as the front end saw it.
struct Effect {
    Callback kind = Callback::repaint;
    int timer = 0;
    int interval = 0;
    Box box;
    std::string text; // the caption measured or the address opened
    bool operator==(const Effect&) const = default;
};

inline Effect effectOf(Callback kind, int timer = 0, int interval = 0, Box box = {}, std::string text = {})
{
    Effect effect;
    effect.kind = kind;
    effect.timer = timer;
    effect.interval = interval;
    effect.box = box;
    effect.text = std::move(text);
    return effect;
}

// The window as the session showed it when the front end was asked to show it.
struct ShownWindow {
    Form form;
    std::vector<ControlRef> painted;
    std::size_t effectsBefore = 0; // effects recorded before the show in the current call
};

class RecordingFrontEnd : public HeadlessFrontEnd {
  public:
    // The session that calls this front end, read from inside the callbacks.
    const Session* session = nullptr;

    // Effects since the last clear.
    std::vector<Effect> effects;
    // The last window shown since the last clear.
    std::optional<ShownWindow> shown;
    // Whether a window is shown at the front end.
    bool showing = false;
    // Called after each callback has been recorded: a front end calling back into the session.
    std::function<void(Callback)> afterCallback;

    void clear()
    {
        effects.clear();
        shown.reset();
        calls.clear();
        repainted.clear();
    }

    double advanceOf(std::string_view run, const Font& font) override
    {
        if (!watched().hasWindow())
            fault("a caption measured with no window");
        record(effectOf(Callback::measure, 0, 0, {}, std::string(run)));
        const double advance = HeadlessFrontEnd::advanceOf(run, font);
        hook(Callback::measure);
        return advance;
    }
    void showWindow() override
    {
        if (showing)
            fault("a window shown while one is shown");
        if (!watched().hasWindow())
            fault("asked to show a window the session does not have");
        HeadlessFrontEnd::showWindow();
        record(effectOf(Callback::show));
        showing = true;
        shown = ShownWindow{watched().form(), watched().paintList(), effects.size()};
        hook(Callback::show);
    }
    void unloadWindow() override
    {
        if (!showing)
            fault("a window unloaded that was not shown");
        if (watched().hasWindow())
            fault("asked to unload a window the session still has");
        for (int i = 0; i < timerCount; ++i) {
            if (running[static_cast<std::size_t>(i)] != 0)
                fault("window unloaded with timer" + std::to_string(i + 1) + " still running");
        }
        HeadlessFrontEnd::unloadWindow();
        record(effectOf(Callback::unload));
        showing = false;
        hook(Callback::unload);
    }
    void quit() override
    {
        if (showing || watched().hasWindow())
            fault("told to quit while a window is left");
        HeadlessFrontEnd::quit();
        record(effectOf(Callback::quit));
        hook(Callback::quit);
    }
    void openAddress(std::string_view address) override
    {
        HeadlessFrontEnd::openAddress(address);
        record(effectOf(Callback::open, 0, 0, {}, std::string(address)));
        hook(Callback::open);
    }
    void startTimer(TimerName timer, int intervalMs) override
    {
        const int i = checkedTimer(timer, "started");
        if (running[static_cast<std::size_t>(i)] != 0)
            fault("timer" + std::to_string(i + 1) + " started while it runs");
        if (intervalMs <= 0)
            fault("timer" + std::to_string(i + 1) + " started with interval " + std::to_string(intervalMs));
        if (!watched().hasWindow())
            fault("timer" + std::to_string(i + 1) + " started with no window");
        HeadlessFrontEnd::startTimer(timer, intervalMs);
        record(effectOf(Callback::startTimer, i, intervalMs));
        hook(Callback::startTimer);
    }
    void stopTimer(TimerName timer) override
    {
        const int i = checkedTimer(timer, "stopped");
        if (running[static_cast<std::size_t>(i)] == 0)
            fault("timer" + std::to_string(i + 1) + " stopped while it does not run");
        HeadlessFrontEnd::stopTimer(timer);
        record(effectOf(Callback::stopTimer, i));
        hook(Callback::stopTimer);
    }
    void repaint(const Box& box) override
    {
        if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.width) ||
            !std::isfinite(box.height) || box.width < 0 || box.height < 0)
            fault("a repaint of a box that is no box");
        if (!watched().hasWindow())
            fault("a repaint with no window");
        HeadlessFrontEnd::repaint(box);
        record(effectOf(Callback::repaint, 0, 0, box));
        hook(Callback::repaint);
    }

  private:
    const Session& watched() const { return *session; }

    int checkedTimer(TimerName timer, const char* what) const
    {
        const int i = static_cast<int>(timer);
        if (i < 0 || i >= timerCount)
            fault(std::string("a timer numbered ") + std::to_string(i) + " " + what);
        return i;
    }

    void record(Effect effect) { effects.push_back(std::move(effect)); }

    void hook(Callback callback)
    {
        if (afterCallback)
            afterCallback(callback);
    }
};

} // namespace tidora::fuzz
