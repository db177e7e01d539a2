#pragma once

#include "core/harmonic_tide.h"
#include "core/standard_ports.h"
#include "core/tide_state.h"
#include "core/typed_tides.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ebbrane {

// Where a typed tide was typed: the tide panel's high or low water, or a row of Next tides.
enum class TideBox { HighWater, LowWater, Following };

// A tide of the standard port's table as the sailor typed it, placed in time: UT minutes
// after the midnight of the entries, at the standard port (before any differences).
struct TableTide {
    int mins = 0;
    double metres = 0;
    bool high = false;
    TideBox box = TideBox::HighWater;
    int row = 0; // the row of Next tides, from 0
    std::string timeText;
    std::string heightText;

    friend bool operator==(const TableTide&, const TableTide&) = default;
};

// What the prediction says of a typed tide that it does not bear out, at the time box and at
// the height box; empty where they agree.
struct TableNote {
    std::string time;
    std::string height;

    friend bool operator==(const TableNote&, const TableNote&) = default;
};

// A typed tide this far from every turn of its predicted tide the tables may print, or
// further, is noted; further still where the port's tide stays flat around the turns.
constexpr int kNotedMins = 20;
constexpr double kNotedMetres = 0.3;

// A listed standard port's tide under the typed tides: each typed tide checked against the
// port's prediction, and, where every one has its predicted tide near it, the port's own
// curve bent in time and scaled in height to pass through them all.
struct PortCurve {
    std::string port;
    // The secondary port the curve is for, when it is for one.
    std::string secondary;
    // What it was worked out for: the boat's date (days after 1970-01-01) and the typed
    // tides, in time order, with the curve's tides at the port it is for.
    std::int32_t date = 0;
    std::vector<TableTide> typed;
    std::vector<CurveTide> tides;

    // A note for each typed tide, in the order of typed.
    std::vector<TableNote> notes;

    // The port's own curve: the moment of the predicted tide that matches each of tides (its
    // turn, or on a double tide or stand the turn or moment between typed), on the curve's
    // scale of minutes, and the port's predicted height every few minutes around them.
    bool own = false;
    std::vector<double> predictedMins;
    std::vector<double> predictedMetres;
    double firstSampleMins = 0;
    std::vector<float> samples;
};

// Whether a high and low water that many minutes apart can be one rise or fall of the tide at
// a standard port: 3 to 9 hours anywhere; at a listed port on a known date, also as long as
// a rise or fall of its own predicted tide from the day before to the day after, from any turn
// the tables may print to any of the next tide's, within kNotedMins: the tables of a port
// with stands or a slight neap tide print such tides.
bool IsPortTideDuration(std::string_view portName, std::optional<std::int32_t> date, int minutes);

// The typed tides of the accepted tide, placed as the curve places them, at the standard port.
std::vector<TableTide> TableTides(const AcceptedTide& tide, const std::vector<CurveTide>& tides);

// The port's curve and the typed table's notes for a listed port; date is the boat's date,
// whose midnight in UT the curve's minutes count from. `tides` are the curve's tides, in time
// order, each from the typed tide of the same place in `typed`.
PortCurve MakePortCurve(const StandardPorts& ports, const StandardPort& port, std::int32_t date,
                        std::vector<TableTide> typed, std::vector<CurveTide> tides);

// The port's curve for the accepted tide placed as `tides`, when its standard port is listed
// and the date known; `previous` again while nothing it was worked out from has changed.
std::shared_ptr<const PortCurve> PortCurveFor(const AcceptedTide& tide,
                                              const std::vector<CurveTide>& tides,
                                              std::optional<std::int32_t> date,
                                              std::shared_ptr<const PortCurve> previous);

// PortCurveFor the tides placed as `tides`, the pair's middle nearest now (UT minutes). At a
// port whose own tide rises or falls longer than nine hours around the date, where the
// prediction notes a typed time there, the next high and low water may both be tomorrow's,
// their middle nearer this morning, or neighbours more than twelve hours apart: the first of
// those placements whose every typed time the prediction bears out is taken instead, `tides`
// moved to it; a pair before now only ever a day later, so that yesterday's line is noted.
std::shared_ptr<const PortCurve> PlacedPortCurve(const AcceptedTide& tide,
                                                 std::vector<CurveTide>& tides, int nowUTMins,
                                                 std::optional<std::int32_t> date,
                                                 std::shared_ptr<const PortCurve> previous);

// The height at a minute of the curve's scale by the port's own curve: between two typed tides
// the port's predicted rise or fall between the tides matched to them, stretched in time and
// height to run from one typed tide to the other; before the first and after the last, the
// port's own tide shifted to meet it, scaled as the nearest typed rise or fall.
double PortCurveHeight(const PortCurve& curve, double mins);

} // namespace ebbrane
