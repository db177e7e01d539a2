// How long the once-a-second work takes, with a canvas that draws nowhere, and what a
// pointer over the curve and the window of enough water ask of it.

#include "core/arrival_watch.h"
#include "core/tide_curve.h"
#include "core/tide_entry.h"
#include "dover.h"

#include <benchmark/benchmark.h>

namespace ebbrane {
namespace {

class DiscardingCanvas : public TraceCanvas {
  public:
    int height() const override { return 2772; }
    int width() const override { return 4932; }
    int left() const override { return 120; }
    void Clear() override {}
    void DrawLine(double x1, double y1, double x2, double y2, Rgb colour) override {
        benchmark::DoNotOptimize(x1 + y1 + x2 + y2 + colour);
    }
    void PrintAt(double x, double y, std::string_view text) override {
        benchmark::DoNotOptimize(x + y + static_cast<double>(text.size()));
    }
};

void BM_CalcGraph(benchmark::State& bench) {
    TideState state = secondaryPortAtSea();
    state.EtaMins = 930;
    DiscardingCanvas canvas;
    for (auto _ : bench) {
        CalcGraph(state, "10:00:00", canvas);
        state.EtaMins = 930;
    }
}
BENCHMARK(BM_CalcGraph);

void BM_TickWhilePredicting(benchmark::State& bench) {
    TideState state = secondaryPortAtSea();
    DiscardingCanvas canvas;
    int beeps = 0;
    const Beep beep = [&beeps] { ++beeps; };
    for (auto _ : bench) {
        Tick(state, "10:00:00", "13/12/2026", canvas, beep);
    }
    benchmark::DoNotOptimize(beeps);
}
BENCHMARK(BM_TickWhilePredicting);

TideState drawnCurve() {
    TideState state = secondaryPortAtSea();
    DiscardingCanvas canvas;
    CalcGraph(state, "10:00:00", canvas);
    return state;
}

// A pointer crossing the curve: one minute's height at each movement.
void BM_CurveHeightAtThePointer(benchmark::State& bench) {
    const TideState state = drawnCurve();
    int minute = 0;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(CurveHeight(state.Curve, minute));
        minute = minute == kCurveMinutes ? 0 : minute + 1;
    }
}
BENCHMARK(BM_CurveHeightAtThePointer);

void BM_EnoughWaterSpans(benchmark::State& bench) {
    const TideState state = drawnCurve();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(EnoughWaterSpans(state));
    }
}
BENCHMARK(BM_EnoughWaterSpans);

void BM_EnoughWaterText(benchmark::State& bench) {
    const TideState state = drawnCurve();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(EnoughWaterText(state));
    }
}
BENCHMARK(BM_EnoughWaterText);

// The note on a rough rise or fall: the half-cycles under the ten hours.
void BM_CurveNote(benchmark::State& bench) {
    const TideState state = drawnCurve();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(CurveNote(state.Curve));
    }
}
BENCHMARK(BM_CurveNote);

} // namespace
} // namespace ebbrane
