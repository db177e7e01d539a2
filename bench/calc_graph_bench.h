#pragma once

// The core's whole curve reckoned and drawn, on a canvas that draws nowhere: what the window's
// tick is measured against, in core_bench and beside the tick in ui_bench.

#include "core/tide_curve.h"
#include "core/trace_canvas.h"
#include "dover.h"

#include <benchmark/benchmark.h>

namespace ebbrane {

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

inline void BM_CalcGraph(benchmark::State& bench) {
    TideState state = secondaryPortAtSea();
    state.EtaMins = 930;
    DiscardingCanvas canvas;
    for (auto _ : bench) {
        CalcGraph(state, "10:00:00", canvas);
        state.EtaMins = 930;
    }
}

} // namespace ebbrane
