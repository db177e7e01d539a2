#pragma once

#include "core/arrival_watch.h"
#include "core/day_length.h"
#include "core/harmonic_tide.h"
#include "core/standard_ports.h"
#include "core/tide_curve.h"
#include "core/tide_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ebbrane {

// A plan runs ten hours, like the live curve, and further where the typed tides or a listed
// port's own curve reach, up to a day.
constexpr int kPlanMinutes = kCurveMinutes;
constexpr int kLongestPlanMinutes = kMinsPerDay;
// The days a listed port's prediction is shown for, the plan's own first.
constexpr int kPlanDays = 7;
// What every figure of the days ahead is marked with.
constexpr const char* kPredictedMark = "from the port's harmonic prediction, not your table";

// The moment a plan starts: a date and a time by the boat's clock, as the sailor sets them.
struct PlanMoment {
    std::int32_t date = 0; // the boat's date, days after 1970-01-01
    int boatMins = 0;      // 0 to 1439 by the boat's clock
    ClockChoice clock = ClockChoice::UT;

    // The same moment in UT minutes after the UT midnight of date.
    int utMins() const { return boatMins - ClockOffsetMins(clock); }
    friend bool operator==(const PlanMoment&, const PlanMoment&) = default;
};

// The boat and the spot the water is reckoned for.
struct PlanWater {
    std::optional<double> draught; // given: more than zero
    float margin = 0;
    double chartedDepth = 0; // metres below chart datum; negative for a drying height
    friend bool operator==(const PlanWater&, const PlanWater&) = default;
};

// A stretch of minutes of a plan (or of a day ahead), both ends included; `open` when it
// lasts to the end of what was reckoned, so that its end is not known.
struct PlanSpan {
    int first = 0;
    int last = 0;
    bool open = false;
    friend bool operator==(const PlanSpan&, const PlanSpan&) = default;
};

// A plan for the hours from its moment: the curve the live watch would draw were it that
// moment now, its heights each minute, and the water at the spot.
struct PassagePlan {
    PlanMoment moment;
    PlanWater water;
    // The accepted tide placed nearest the moment and, for a listed port, its own curve and
    // the typed table's check for the plan's date. Not drawn without a tide.
    TideCurve curve;
    // The plan's last minute, and the height of tide at each from 0 to it; none without a tide.
    int minutes = kPlanMinutes;
    std::vector<double> metres;
    // The ETA on the plan's day: its minute, the height then and, with a draught, the depth
    // below the keel. An ETA before the moment is the next day's; beyond the plan, none.
    std::optional<int> eta;
    std::optional<double> etaHeight;
    std::optional<float> etaDepth;
    // With a draught: the stretches with enough water, and the height of tide that gives just
    // the margin under the keel.
    std::vector<PlanSpan> windows;
    std::optional<double> keelHeight;
};

// The plan from a moment: the same curve the live watch reckons, started there. etaBoatMins is
// the ETA by the boat's clock (0 to 1439), if one is given.
PassagePlan MakePassagePlan(const AcceptedTide& tide, const PlanMoment& moment,
                            const PlanWater& water, std::optional<int> etaBoatMins = std::nullopt);

// The boat's clock at a minute of the plan, in minutes after the midnight of its date: past
// 1440 on the next day.
int PlanBoatMins(const PassagePlan& plan, int minute);

// The boat's clock at a minute of the plan as HH:MM, "01:20 next day" past midnight.
std::string PlanTimeText(const PassagePlan& plan, int minute);

// A window of water as the list shows it: "13:10 to 17:45", the second the first minute short
// of water, as the live readout's "until"; "13:10 to beyond 20:00" when it lasts past the
// plan's end.
std::string WindowText(const PassagePlan& plan, const PlanSpan& window);

// The departures that arrive inside a window of water after passageMins under way: for each
// window, leaving from its start less the passage (not before the plan's moment) until its
// last minute less the passage. None where a window closes before the passage can reach it.
std::vector<PlanSpan> Departures(const PassagePlan& plan, int passageMins);

// A departure as the list shows it: "leave between 08:40 and 13:15", both minutes to leave at
// and arrive with enough water, "leave at 22:00" for a single minute; "... (the water lasts
// beyond the plan)" for an open one.
std::string DepartureText(const PassagePlan& plan, const PlanSpan& departure);

// A predicted high or low water of a day ahead: by the boat's clock after the day's midnight,
// and as a table prints it, HHMM in UT (of the day it falls on in UT) and metres.
struct DayTide {
    int boatMins = 0;
    double metres = 0;
    bool high = false;
    std::string utTime;
    std::string height;
    friend bool operator==(const DayTide&, const DayTide&) = default;
};

// A day ahead at a listed port, from its harmonic prediction: the high and low waters that
// fall on it by the boat's clock and, with a draught and where the port's chart datum is
// known, the windows of water in minutes after its midnight (0 to 1440), and with a passage
// time the departures that begin that day and arrive inside a window (ending past 1440 on the
// next day).
struct PlanDay {
    std::int32_t date = 0;
    std::vector<DayTide> tides;
    bool heightsOnChartDatum = false;
    std::vector<PlanSpan> windows;
    std::vector<PlanSpan> departures;
    friend bool operator==(const PlanDay&, const PlanDay&) = default;
};

// The days from the plan's date on at a listed port, each from the port's prediction; the
// water reckoned through them as one stretch of time, so that a window across midnight is one
// window for its departures.
std::vector<PlanDay> DaysAhead(const StandardPort& port, const PlanMoment& from,
                               const PlanWater& water, std::optional<int> passageMins = {},
                               int days = kPlanDays);

// A departure of a day ahead as listed: "leave between 22:10 and 01:30 next day"; "... (the
// water lasts beyond the days ahead)" for one whose window outlasts them.
std::string DayDepartureText(const PlanSpan& departure);

// A window of a day ahead as listed: "13:10 to 17:45", "to 24:00" when it lasts to midnight.
std::string DayWindowText(const PlanSpan& window);

// A day's high and low water as the tide panel takes them, as a table page prints them: HHMM
// in UT and metres to a decimal. The pair of neighbours whose middle lies nearest the boat's
// clock time given; none without both.
struct TablePair {
    std::string hwTime;
    std::string hwHeight;
    std::string lwTime;
    std::string lwHeight;
    friend bool operator==(const TablePair&, const TablePair&) = default;
};
std::optional<TablePair> DayPair(const PlanDay& day, int boatMins);

} // namespace ebbrane
