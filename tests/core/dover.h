#pragma once

#include "core/arrival_watch.h"
#include "core/clock_texts.h"
#include "core/port_curve.h"
#include "core/standard_ports.h"
#include "core/tide_entry.h"
#include "core/tide_state.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace ebbrane {

// The tides the tests and the benchmarks are reckoned on.

// A fixture the calculator refuses is no fixture: nothing after it would mean anything.
inline TideState calculated(TideState state) {
    if (CalcRange(state)) {
        std::abort();
    }
    return state;
}

// The tide panel typed for Dover, Ramsgate named as the secondary port with no differences,
// not yet worked out.
inline TideState standardPort() {
    TideState state;
    state.SPortName = "Dover";
    state.SecPortName = "Ramsgate";
    state.PHeightHW = "4.5";
    state.PHeightLW = "1.2";
    state.PTimeHW = "930";
    state.PTimeLW = "1545";
    state.DiffTimeHW = "0000";
    state.DiffHeightHW = "0";
    state.DiffTimeLW = "0000";
    state.DiffHeightLW = "0";
    return state;
}

// Dover as a standard port only: high water at 4.5 m, low water at 1.2 m, range 3.3 m.
inline TideState dover(const char* highWater = "1200", const char* lowWater = "1815") {
    TideState state;
    state.SPortName = "Dover";
    state.SecPort = SecPortChoice::No;
    state.PTimeHW = highWater;
    state.PHeightHW = "4.5";
    state.PTimeLW = lowWater;
    state.PHeightLW = "1.2";
    return calculated(state);
}

// A secondary port off Dover: high water 20 minutes later and 1.6 m lower, low water 10
// minutes later and 0.6 m lower.
inline TideState ramsgate(const char* highWater = "1200", const char* lowWater = "1815") {
    TideState state = dover(highWater, lowWater);
    state.SecPortName = "Ramsgate";
    state.DiffTimeHW = "0020";
    state.DiffHeightHW = "-1.6";
    state.DiffTimeLW = "0010";
    state.DiffHeightLW = "-0.6";
    ChooseSecPortYes(state);
    return calculated(state);
}

// Days after 1970-01-01 of a date, as the window gives the boat's date.
inline std::int32_t daysOf(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / month / day}.time_since_epoch().count();
}

// A standard port's high and low water as typed from its table, calculated, on the boat's
// date: for a listed port the curve is the port's own.
inline TideState typedTable(const char* port, const char* hwTime, const char* hwHeight,
                            const char* lwTime, const char* lwHeight, std::int32_t date) {
    TideState state;
    state.SPortName = port;
    state.SecPort = SecPortChoice::No;
    state.PTimeHW = hwTime;
    state.PHeightHW = hwHeight;
    state.PTimeLW = lwTime;
    state.PHeightLW = lwHeight;
    // The window's tick has read the boat's date before the calculator is pressed.
    state.BoatDate = date;
    return calculated(state);
}

// Dover's afternoon on 14 December 2026 as a table prints it, from the port's prediction of
// high water at 13:51:36 (6.016 m) and low water at 21:04:00 (1.825 m), UT.
inline TideState doverTable(const char* hwTime = "1352", const char* hwHeight = "6.0",
                            const char* port = "Dover") {
    return typedTable(port, hwTime, hwHeight, "2104", "1.8", daysOf(2026, 12, 14));
}

// Ramsgate off Dover, at sea with an ETA of 1530, a draught of 1.4 m and the margin, the
// curve running.
inline TideState secondaryPortAtSea() {
    TideState state = ramsgate();
    state.ETA = "1530";
    ChangeEta(state);
    state.Draught = "1.4";
    ApplyMargin(state);
    state.Stage = Stage::Predicting;
    return state;
}

// Dover, the port most tests type, as listed.
inline const StandardPort& listedDover() {
    return *StandardPorts::Listed().find("Dover");
}

inline double predictedAt(std::int32_t date, double utMins) {
    return StandardPorts::Listed().tideOf(listedDover()).heightAt(date * 1440.0 + utMins);
}

// The port's first two predicted tides after 06:00 UT on the date, typed as a table prints
// them, the high water `highLateMins` late, the low water `lowLateMins`, both `raisedMetres`
// higher; with the curve's tides they make.
inline std::pair<std::vector<TableTide>, std::vector<CurveTide>>
typedPrediction(const StandardPort& port, std::int32_t date, int highLateMins, int lowLateMins,
                double raisedMetres) {
    const auto predicted = StandardPorts::Listed().tideOf(port).tidesBetween(date * 1440.0 + 360,
                                                                             date * 1440.0 + 1200);
    std::vector<TableTide> typed;
    std::vector<CurveTide> tides;
    for (std::size_t i = 0; i < std::min<std::size_t>(predicted.size(), 2); ++i) {
        const PredictedTide& p = predicted[i];
        const int mins = static_cast<int>(std::lround(p.at - date * 1440.0)) +
                         (p.high ? highLateMins : lowLateMins);
        const double metres = std::round((p.metres + raisedMetres) * 10) / 10;
        char height[16];
        std::snprintf(height, sizeof height, "%.1f", metres);
        typed.push_back({mins, metres, p.high, p.high ? TideBox::HighWater : TideBox::LowWater, 0,
                         HoursMinutesText(mins).erase(2, 1), height});
        tides.push_back({mins, metres, p.high});
    }
    return {typed, tides};
}

} // namespace ebbrane
