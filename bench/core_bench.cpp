// How long the once-a-second work takes, with a canvas that draws nowhere, and what a
// pointer over the curve and the window of enough water ask of it; and what a listed port's
// harmonic tide and its own curve cost.

#include "calc_graph_bench.h"
#include "core/arrival_watch.h"
#include "core/harmonic_tide.h"
#include "core/passage_plan.h"
#include "core/port_curve.h"
#include "core/standard_ports.h"
#include "core/tide_curve.h"
#include "core/tide_entry.h"
#include "dover.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace ebbrane {
namespace {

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

const StandardPort& doverPort() {
    return *StandardPorts::Listed().find("Dover");
}

// Dover's own curve (doverTable) at sea as secondaryPortAtSea is, with an ETA of 1530, a
// draught of 1.4 m and the margin.
TideState doverOwnCurveAtSea() {
    TideState state = doverTable();
    state.ETA = "1530";
    ChangeEta(state);
    state.Draught = "1.4";
    ApplyMargin(state);
    state.Stage = Stage::Predicting;
    return state;
}

// The start of ten hours of Dover's tide: 10:00 UT on 14 December 2026.
double tenHoursFrom() {
    return daysOf(2026, 12, 14) * 1440.0 + 600;
}

// The corrections worked out once for the ten hours, then 601 heights: what sampling the
// port's own curve asks.
void BM_HarmonicTenHoursAMinute(benchmark::State& bench) {
    const HarmonicTide tide = StandardPorts::Listed().tideOf(doverPort());
    const double from = tenHoursFrom();
    for (auto _ : bench) {
        const TideNear near = tide.near(from + kCurveMinutes / 2.0);
        double sum = 0;
        for (int minute = 0; minute <= kCurveMinutes; ++minute) {
            sum += near.heightAt(from + minute);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_HarmonicTenHoursAMinute);

// The same 601 heights with the nodal corrections worked out afresh for each.
void BM_HarmonicTenHoursAMinuteCorrectedEach(benchmark::State& bench) {
    const HarmonicTide tide = StandardPorts::Listed().tideOf(doverPort());
    const double from = tenHoursFrom();
    for (auto _ : bench) {
        double sum = 0;
        for (int minute = 0; minute <= kCurveMinutes; ++minute) {
            sum += tide.heightAt(from + minute);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_HarmonicTenHoursAMinuteCorrectedEach);

// Every high and low water of Dover's 2026.
void BM_HarmonicYearOfTides(benchmark::State& bench) {
    const HarmonicTide tide = StandardPorts::Listed().tideOf(doverPort());
    const double from = daysOf(2026, 1, 1) * 1440.0;
    const double to = daysOf(2027, 1, 1) * 1440.0;
    std::size_t tides = 0;
    for (auto _ : bench) {
        const std::vector<PredictedTide> year = tide.tidesBetween(from, to);
        tides = year.size();
        benchmark::DoNotOptimize(year.data());
    }
    bench.counters["tides"] = static_cast<double>(tides);
}
BENCHMARK(BM_HarmonicYearOfTides)->Unit(benchmark::kMillisecond);

// What a new calculation costs on a listed port with the date known: the typed tides checked
// against the prediction and the port's own curve sampled around them.
void BM_PortCurveMake(benchmark::State& bench) {
    TideState state = doverOwnCurveAtSea();
    ReckonCurve(state, "10:00:00");
    if (!OwnCurve(state.Curve)) {
        bench.SkipWithError("Dover's fixture is not drawn by its own curve");
        return;
    }
    for (auto _ : bench) {
        // No previous curve to keep: worked out afresh each time.
        benchmark::DoNotOptimize(
            PortCurveFor(state.Tide, state.Curve.tides, state.BoatDate, nullptr));
    }
}
BENCHMARK(BM_PortCurveMake)->Unit(benchmark::kMicrosecond);

// The once-a-second work with Dover's own curve, kept from the tick before as it is while
// nothing typed changes; BM_TickWhilePredicting is the same with the cosine rule.
void BM_TickWithOwnCurve(benchmark::State& bench) {
    TideState state = doverOwnCurveAtSea();
    DiscardingCanvas canvas;
    int beeps = 0;
    const Beep beep = [&beeps] { ++beeps; };
    Tick(state, "10:00:00", "14/12/2026", canvas, beep);
    if (!OwnCurve(state.Curve)) {
        bench.SkipWithError("Dover's fixture is not drawn by its own curve");
        return;
    }
    for (auto _ : bench) {
        Tick(state, "10:00:00", "14/12/2026", canvas, beep);
    }
    benchmark::DoNotOptimize(beeps);
}
BENCHMARK(BM_TickWithOwnCurve);

// A passage plan at Dover from 10:00 on 14 December 2026, as the plan window works it out
// when anything in it changes: the plan's day along the port's own curve, its windows and
// departures for a 1.4 m draught at a 0.5 m drying height, and the next seven days of the
// port's prediction with theirs. Goal: under 50 ms.
void BM_PassagePlanSevenDays(benchmark::State& bench) {
    const TideState state = doverOwnCurveAtSea();
    const PlanMoment moment{daysOf(2026, 12, 14), 600, ClockChoice::UT};
    const PlanWater water{1.4, 0.3F, -0.5};
    if (!OwnCurve(MakePassagePlan(state.Tide, moment, water, 930).curve)) {
        bench.SkipWithError("Dover's fixture is not planned along its own curve");
        return;
    }
    for (auto _ : bench) {
        const PassagePlan plan = MakePassagePlan(state.Tide, moment, water, 930);
        benchmark::DoNotOptimize(Departures(plan, 150));
        benchmark::DoNotOptimize(DaysAhead(doverPort(), moment, water, 150));
    }
}
BENCHMARK(BM_PassagePlanSevenDays)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ebbrane
