// The once-a-second tick while the prediction runs, on the window's own canvas: within a
// minute (the same picture) and a minute on (the curve drawn again and painted); and the memory the
// window holds after an hour of such ticks. The passage plan's large curve at 1920 x 1080 with
// a day's tide: painted again, and drawn for a new picture.
//
// The core's whole curve (BM_CalcGraph) is timed in the same run, and each tick's time is
// given against it at the end: the ratios hold on any machine.
//
// EBBRANE_BENCH_DPR=2 runs it at a device pixel ratio of 2, as on a high-density screen.
// EBBRANE_BENCH_TICKS=N runs each tick benchmark once, for N ticks of one window: under
// valgrind --tool=callgrind --toggle-collect='*PredictingWindow::tick*' two such runs of
// different N count a tick's instructions, the window's first tick left out by the difference.

#include "calc_graph_bench.h"
#include "core/standard_ports.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/plan_curve_view.h"
#include "ui/widgets/trace_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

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

BENCHMARK(BM_CalcGraph);

// A fixed number of ticks on one window, when asked for.
void ticksAsAsked(benchmark::internal::Benchmark* bench) {
    if (const char* ticks = std::getenv("EBBRANE_BENCH_TICKS")) {
        bench->Iterations(std::max(1, std::atoi(ticks)));
    }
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
BENCHMARK(BM_TickSamePicture)->Unit(benchmark::kMicrosecond)->Apply(ticksAsAsked);

// A minute on, the curve moves: drawn again and painted.
void BM_TickNewPicture(benchmark::State& bench) {
    PredictingWindow predicting;
    for (auto _ : bench) {
        predicting.tick(60);
    }
    bench.counters["dpr"] = predicting.trace->devicePixelRatioF();
}
BENCHMARK(BM_TickNewPicture)->Unit(benchmark::kMicrosecond)->Apply(ticksAsAsked);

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

// Dover's harmonic tide for a day from 06:00 UT on 5 January 2027, with a keel line at 2.8 m
// (a drying height of 1 m, draught 1.5 m, margin 0.3 m) and its stretches of enough water.
PlanCurvePicture doverDay() {
    const StandardPorts& ports = StandardPorts::Listed();
    const HarmonicTide tide = ports.tideOf(*ports.find("Dover"));
    const UnixMinutes start =
        QDateTime(QDate(2027, 1, 5), QTime(6, 0), Qt::UTC).toSecsSinceEpoch() / 60.0;
    PlanCurvePicture picture;
    picture.date = QDate(2027, 1, 5);
    picture.startBoatMins = 6 * 60;
    picture.keelLineMetres = 2.8;
    const TideNear near = tide.near(start + 12 * 60);
    for (int minute = 0; minute <= 24 * 60; ++minute) {
        picture.metres.push_back(near.heightAt(start + minute));
        const bool enough = picture.metres.back() > *picture.keelLineMetres;
        if (enough && (minute == 0 || picture.metres[minute - 1] <= *picture.keelLineMetres)) {
            picture.enoughWater.push_back({minute, minute});
        } else if (enough) {
            picture.enoughWater.back().last = minute;
        }
    }
    for (const PredictedTide& t : tide.tidesBetween(start, start + 24 * 60)) {
        const int minute = static_cast<int>(std::lround(t.at - start));
        picture.tides.push_back(
            {minute, t.metres, t.high,
             QStringLiteral("%1  %2 m")
                 .arg(QTime(6, 0).addSecs(minute * 60).toString(QStringLiteral("HH:mm")))
                 .arg(t.metres, 0, 'f', 1)});
    }
    picture.now = 95;
    picture.eta = 9 * 60 + 40;
    return picture;
}

struct PlanCurveWindow {
    PlanCurveView view;
    PlanCurveWindow() {
        view.resize(1920, 1080);
        view.setPicture(doverDay());
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) {
            std::fprintf(stderr, "the plan's curve was never shown\n");
            std::exit(2);
        }
        view.repaint();
    }
};

// Painted again as it stands, as when the window is uncovered or the cursor moves.
void BM_PlanCurveRepaint(benchmark::State& bench) {
    PlanCurveWindow plan;
    for (auto _ : bench) {
        plan.view.repaint();
    }
    bench.counters["dpr"] = plan.view.devicePixelRatioF();
}
BENCHMARK(BM_PlanCurveRepaint)->Unit(benchmark::kMillisecond);

// A new picture, drawn and painted: a plan changed.
void BM_PlanCurveNewPicture(benchmark::State& bench) {
    PlanCurveWindow plan;
    PlanCurvePicture other = plan.view.picture();
    other.eta = *other.eta + 1;
    const PlanCurvePicture pictures[] = {plan.view.picture(), other};
    int i = 0;
    for (auto _ : bench) {
        plan.view.setPicture(pictures[++i % 2]);
        plan.view.repaint();
    }
    bench.counters["dpr"] = plan.view.devicePixelRatioF();
}
BENCHMARK(BM_PlanCurveNewPicture)->Unit(benchmark::kMillisecond);

// The console's report, and at its end each tick against the core's whole curve: the median of
// the repetitions where there are several.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            // As the line above shows it, in seconds.
            const double secs =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                secsEach_[name].push_back(secs);
            } else if (run.aggregate_name == "median") {
                median_[name] = secs;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto core = median("BM_CalcGraph");
        for (const auto& [name, goal] :
             {std::pair("BM_TickSamePicture", 2.0), std::pair("BM_TickNewPicture", 15.0)}) {
            if (const auto tick = median(name); tick && core) {
                char line[160];
                std::snprintf(line, sizeof line,
                              "%s / BM_CalcGraph: %.1f (%.1f us against %.2f us; goal at most "
                              "%.0f)\n",
                              name, *tick / *core, *tick * 1e6, *core * 1e6, goal);
                GetOutputStream() << line;
            }
        }
    }

  private:
    std::optional<double> median(const std::string& name) {
        if (const auto given = median_.find(name); given != median_.end()) {
            return given->second;
        }
        const auto found = secsEach_.find(name);
        if (found == secsEach_.end()) {
            return std::nullopt;
        }
        std::vector<double> secs = found->second;
        std::nth_element(secs.begin(), secs.begin() + secs.size() / 2, secs.end());
        return secs[secs.size() / 2];
    }

    std::map<std::string, std::vector<double>> secsEach_;
    std::map<std::string, double> median_;
};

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
    ebbrane::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
