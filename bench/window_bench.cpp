// Costs of the game window: building it, painting it, one fly-out tick and one click on a hole.
#include "core/design.h"
#include "core/game/bag_click.h"
#include "headless_front_end.h"
#include "qt/game_host.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

using namespace tidora;

// Times unloading the window and building a fresh one. Sending the posted DeferredDelete events
// runs the pending deleteLater deletions inside the timed loop, so each unloaded window is
// destroyed in its own iteration rather than piling up.
void buildWindow(benchmark::State& state)
{
    GameHost host(fixedDraw(7));
    host.start();
    for (auto _ : state) {
        host.session().pressButton(ButtonName::command1); // unload, then a fresh window
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(buildWindow)->Unit(benchmark::kMicrosecond);

void fullRepaint(benchmark::State& state)
{
    // The argument is the device pixel ratio. At 2 the image has twice the view's width and
    // height, four times the pixels, while setDevicePixelRatio keeps painting in logical
    // coordinates.
    const qreal ratio = static_cast<qreal>(state.range(0));
    GameHost host(fixedDraw(7));
    host.start();
    FormView& view = *host.window();
    QImage image(view.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    view.render(&image); // pictures are rendered once per size and kept
    for (auto _ : state) {
        view.render(&image);
        // Tells the compiler that memory may be read, so the writes into image are not treated as
        // dead.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fullRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void flyOutTick(benchmark::State& state)
{
    GameHost host(fixedDraw(7));
    host.start();
    FormView& view = *host.window();
    // Handles the events left pending by start before the click, so the timed loop does not pay
    // for them.
    QApplication::processEvents();
    view.run([](Form& form) { bagClick(form, 7, fixedDraw(0)); });
    // Keeps the form as it stands right after the click, at the start of the flight; the loop
    // resets gomi to it.
    const Form trapped = view.form();
    for (auto _ : state) {
        // The reset runs with timing paused, so only ticks are counted. The check looks at gomi[3]
        // alone.
        if (view.form().gomi[3].box.top >= 8460) { // all four have stopped: start the flight again
            state.PauseTiming();
            view.run([&trapped](Form& form) { form.gomi = trapped.gomi; });
            QApplication::processEvents();
            state.ResumeTiming();
        }
        // run copies the whole form before the handler and compares it afterwards. The time
        // therefore includes that copy and the comparison as well as timer2Timer.
        view.run(timer2Timer);
        QApplication::processEvents(); // the repaint of the boxes that moved
    }
}
BENCHMARK(flyOutTick)->Unit(benchmark::kMicrosecond);

// After the fly-out the timer still ticks; with every picture at rest a tick changes nothing.
void restingFlyOutTick(benchmark::State& state)
{
    GameHost host(fixedDraw(7));
    host.start();
    FormView& view = *host.window();
    QApplication::processEvents();
    view.run([](Form& form) {
        // The click and the thirty ticks run inside one handler, so catchUp compares only the
        // starting and final states.
        bagClick(form, 7, fixedDraw(0));
        for (int tick = 0; tick < 30; ++tick)
            timer2Timer(form);
    });
    QApplication::processEvents();
    for (auto _ : state) {
        view.run(timer2Timer);
        QApplication::processEvents();
    }
}
BENCHMARK(restingFlyOutTick)->Unit(benchmark::kMicrosecond);

void bagClickOnTheModel(benchmark::State& state)
{
    Form form = designForm();
    // text1 is set once; text3 is reset to "0" in every iteration, so each click starts from the
    // same state.
    form.text1.text = "19";
    const DrawInteger draw = fixedDraw(3);
    for (auto _ : state) {
        form.text3.text = "0";
        // Keeps the result alive, so the call cannot be optimised away.
        benchmark::DoNotOptimize(bagClick(form, 4, draw));
    }
}
BENCHMARK(bagClickOnTheModel);

void bagClickThroughTheView(benchmark::State& state)
{
    GameHost host(fixedDraw(19));
    host.start();
    FormView& view = *host.window();
    QApplication::processEvents();
    // The same click as bagClickOnTheModel, but through view.run. The difference between the two
    // is the catch-up and the repaint.
    for (auto _ : state) {
        view.run([](Form& form) {
            form.text3.text = "0";
            bagClick(form, 4, fixedDraw(3));
        });
        QApplication::processEvents();
    }
}
BENCHMARK(bagClickThroughTheView)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform so the benchmarks run without a display. A platform
    // already set in the environment is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication strips the Qt options it recognises from argv, then benchmark::Initialize
    // parses what is left. It must also exist before any widget is built.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
