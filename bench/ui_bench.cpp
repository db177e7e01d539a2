// The once-a-second tick while the prediction runs, on the window's own canvas: within a
// minute (the same picture) and a minute on (the curve drawn again and painted); and the memory the
// window holds after an hour of such ticks.
//
// EBBRANE_BENCH_DPR=2 runs it at a device pixel ratio of 2, as on a high-density screen.

#include "ui/main_window/main_window.h"
#include "ui/widgets/trace_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace ebbrane {
namespace {

struct BenchClock : Clock {
    int secs = 10 * 3600;
    QDateTime now() const override {
        return {QDate(2026, 12, 13), QTime(0, 0).addSecs(secs % 86400)};
    }
    int msecsToNextSecond(const QDateTime&) const override { return 24 * 3600 * 1000; }
};

struct SilentBeeper : Beeper {
    void beep() override {}
};

struct NeverLeave : ExitQuestion {
    bool confirmed(QWidget*) override { return false; }
};

struct PredictingWindow {
    BenchClock* clock = new BenchClock;
    QuenlowTides window{Platform{std::unique_ptr<Clock>(clock), std::make_unique<SilentBeeper>(),
                                 std::make_unique<NeverLeave>(), nullptr}};
    TraceView* trace = window.findChild<TraceView*>(QStringLiteral("TideTrace"));

    PredictingWindow() {
        window.show();
        click("SetHWLW");
        const std::pair<const char*, const char*> entries[] = {
            {"SPortName", "Dover"},      {"PTimeHW", "1200"},    {"PHeightHW", "6.5"},
            {"PTimeLW", "1815"},         {"PHeightLW", "1.2"},   {"DiffTimeHW", "0020"},
            {"DiffHeightHW", "-1.6"},    {"DiffTimeLW", "0010"}, {"DiffHeightLW", "-0.6"},
            {"SecPortName", "Ramsgate"}, {"ETA", "1530"},        {"Draught", "1.4"}};
        for (const auto& [name, text] : entries) {
            window.findChild<QLineEdit*>(QString::fromUtf8(name))->setText(QString::fromUtf8(text));
        }
        click("CalcRange");
        click("Update");
        click("Predict");
        // The window's first painting, all of it, is no tick's.
        QCoreApplication::processEvents();
    }
    // A click, and the panel it opens slid out.
    void click(const char* name) {
        QTest::mouseClick(window.findChild<QWidget*>(QString::fromUtf8(name)), Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return !window.sliding(); }, 60'000)) {
            std::fprintf(stderr, "the window never stopped sliding\n");
            std::exit(2);
        }
    }
    // A tick some seconds on, and the painting it asks for, if any. Kept out of line so that a
    // profiler can count it alone (valgrind's --toggle-collect='*PredictingWindow::tick*').
    [[gnu::noinline]] void tick(int secs = 1) {
        clock->secs += secs;
        window.tick();
        QCoreApplication::processEvents();
    }
};

double peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

// Within a minute the curve stays the same: the tick computes it and paints only the clock
// and the countdown.
void BM_TickSamePicture(benchmark::State& bench) {
    PredictingWindow predicting;
    for (auto _ : bench) {
        // The seconds of one minute, over and over.
        predicting.tick(predicting.clock->secs % 60 == 59 ? -59 : 1);
    }
    bench.counters["dpr"] = predicting.trace->devicePixelRatioF();
}
BENCHMARK(BM_TickSamePicture)->Unit(benchmark::kMicrosecond);

// A minute on, the curve moves: drawn again and painted.
void BM_TickNewPicture(benchmark::State& bench) {
    PredictingWindow predicting;
    for (auto _ : bench) {
        predicting.tick(60);
    }
    bench.counters["dpr"] = predicting.trace->devicePixelRatioF();
}
BENCHMARK(BM_TickNewPicture)->Unit(benchmark::kMicrosecond);

// A pointer moving over the curve: each position asks for its readout and shows it.
void BM_PointerReadout(benchmark::State& bench) {
    PredictingWindow predicting;
    predicting.tick();
    int x = 0;
    for (auto _ : bench) {
        x = (x + 7) % predicting.trace->width();
        const QPoint at(x, predicting.trace->height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, predicting.trace->mapToGlobal(at));
        QCoreApplication::sendEvent(predicting.trace, &help);
    }
    bench.counters["readout_chars"] = static_cast<double>(QToolTip::text().size());
}
BENCHMARK(BM_PointerReadout)->Unit(benchmark::kMicrosecond);

void BM_HourOfTicks(benchmark::State& bench) {
    for (auto _ : bench) {
        PredictingWindow predicting;
        for (int i = 0; i < 60; ++i) {
            predicting.tick();
        }
        const double afterMinute = peakResidentKiB();
        for (int i = 60; i < 3600; ++i) {
            predicting.tick();
        }
        bench.counters["peak_KiB_after_minute"] = afterMinute;
        bench.counters["peak_KiB_after_hour"] = peakResidentKiB();
        bench.counters["growth_KiB"] = peakResidentKiB() - afterMinute;
    }
}
BENCHMARK(BM_HourOfTicks)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ebbrane

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray ratio = qgetenv("EBBRANE_BENCH_DPR");
    if (!ratio.isEmpty()) {
        qputenv("QT_SCALE_FACTOR", ratio);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
