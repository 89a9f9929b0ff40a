// Costs of the game window: building it, painting it, one fly-out tick and one click on a hole.
#include "app/design.h"
#include "app/form_view.h"
#include "effects/effect_timers.h"
#include "game/bag_click.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

using namespace tidora;

struct IdleHost : WindowHost {
    void unloadWindow() override {}
    void showFreshWindow() override {}
    void openInBrowser(std::string_view) override {}
};

DrawInteger fixedDraw(int value)
{
    return [value](int n) { return static_cast<std::int16_t>(value % n); };
}

IdleHost host;

PictureBook& pictures()
{
    static PictureBook book;
    return book;
}

void buildWindow(benchmark::State& state)
{
    for (auto _ : state) {
        FormView view(host, pictures(), fixedDraw(7));
        benchmark::DoNotOptimize(&view);
    }
}
BENCHMARK(buildWindow)->Unit(benchmark::kMicrosecond);

void fullRepaint(benchmark::State& state)
{
    const qreal ratio = static_cast<qreal>(state.range(0));
    FormView view(host, pictures(), fixedDraw(7));
    QImage image(view.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    view.render(&image); // pictures are rendered once per size and kept
    for (auto _ : state) {
        view.render(&image);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fullRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void flyOutTick(benchmark::State& state)
{
    FormView view(host, pictures(), fixedDraw(7));
    view.show();
    QApplication::processEvents();
    view.run([](Form& form) { bagClick(form, 7, fixedDraw(0)); });
    const Form trapped = view.form();
    for (auto _ : state) {
        if (view.form().gomi[3].box.top >= 8460) { // all four have stopped: start the flight again
            state.PauseTiming();
            view.run([&trapped](Form& form) { form.gomi = trapped.gomi; });
            QApplication::processEvents();
            state.ResumeTiming();
        }
        view.run(timer2Timer);
        QApplication::processEvents(); // the repaint of the boxes that moved
    }
}
BENCHMARK(flyOutTick)->Unit(benchmark::kMicrosecond);

// After the fly-out the timer still ticks; with every picture at rest a tick changes nothing.
void restingFlyOutTick(benchmark::State& state)
{
    FormView view(host, pictures(), fixedDraw(7));
    view.show();
    QApplication::processEvents();
    view.run([](Form& form) {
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
    form.text1.text = "19";
    const DrawInteger draw = fixedDraw(3);
    for (auto _ : state) {
        form.text3.text = "0";
        benchmark::DoNotOptimize(bagClick(form, 4, draw));
    }
}
BENCHMARK(bagClickOnTheModel);

void bagClickThroughTheView(benchmark::State& state)
{
    FormView view(host, pictures(), fixedDraw(19));
    view.show();
    QApplication::processEvents();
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
