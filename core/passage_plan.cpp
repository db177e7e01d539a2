/*
 * Turns a tide into heights minute by minute, then finds when a boat has enough water and when it
 * can leave to arrive in it. MakePassagePlan samples the curve of an accepted tide from a chosen
 * moment, while DaysAhead samples a listed port's prediction from the boat's midnight. Both pass
 * their heights to windowsOf, where an index is a minute, so spans count from the plan's moment on
 * one path and from a midnight on the other. Each text function fits only its own path's spans:
 * WindowText and DepartureText add the plan's starting clock time, DayWindowText and
 * DayDepartureText do not.
 */
#include "core/passage_plan.h"

#include "core/clock_texts.h"
#include "core/day_length.h"
#include "core/numbers.h"
#include "core/tide_curve.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace ebbrane {
namespace {

// How far the plan runs: ten hours, to the last tide typed where the table page reaches
// further, and a whole day along a listed port's own curve, whose shape its prediction gives
// beyond the typed tides as well as between them.
int planMinutes(const TideCurve& curve) {
    if (OwnCurve(curve)) {
        return kLongestPlanMinutes;
    }
    // Both times are on the same UT count, so the difference is a plan minute. A last tide 800
    // minutes ahead gives a plan of 800 minutes; one 300 ahead still gives the ten hours.
    const int lastTyped = curve.tides.back().mins - curve.startUTMins;
    return std::clamp(lastTyped, kPlanMinutes, kLongestPlanMinutes);
}

std::vector<PlanSpan> windowsOf(const std::vector<double>& metres, const PlanWater& water) {
    std::vector<PlanSpan> windows;
    if (!water.draught || metres.empty()) {
        return windows;
    }
    // Nothing is sampled after the last index, so a span touching it is open. With 601 heights, a
    // span ending at 600 is open and one ending at 599 is closed.
    const int end = static_cast<int>(metres.size()) - 1;
    for (const WaterSpan& span :
         EnoughWaterSpans(metres, *water.draught, water.margin, water.chartedDepth)) {
        windows.push_back({span.first, span.last, span.last == end});
    }
    return windows;
}

// A table's height: metres to a decimal, with a point whatever the locale.
std::string tableHeight(double metres) {
    char buf[32];
    // Rounding to tenths first sends a tie away from zero, where to_chars alone would take it to
    // even: 0.25 gives 0.3, not 0.2.
    const auto [last, ec] = std::to_chars(buf, buf + sizeof buf, std::round(metres * 10) / 10,
                                          std::chars_format::fixed, 1);
    return ec == std::errc{} ? std::string(buf, last) : std::string{};
}

// FloorMod drops whole days, so minutes counted from 1970 or falling before midnight both work:
// -30 becomes 1410, which prints as 2330. The hours and minutes joined make at most four digits,
// so the padding count cannot go below zero; 65 minutes gives 105, then 0105.
std::string tableTime(int utMins) {
    const int mins = FloorMod(utMins, kMinsPerDay);
    const std::string hhmm = std::to_string(100 * (mins / 60) + mins % 60);
    return std::string(4 - hhmm.size(), '0') + hhmm;
}

} // namespace

PassagePlan MakePassagePlan(const AcceptedTide& tide, const PlanMoment& moment,
                            const PlanWater& water, std::optional<int> etaBoatMins) {
    PassagePlan plan;
    plan.moment = moment;
    plan.water = water;
    plan.curve = CurveFrom(tide, moment.boatMins, moment.utMins(), moment.date);
    // Without a drawn curve the plan goes back with no heights, ETA, windows or keel line. This
    // check comes before planMinutes, which may read the last tide of the curve.
    if (!plan.curve.drawn) {
        return plan;
    }
    plan.minutes = planMinutes(plan.curve);
    // One more height than minutes, because minute 0 and the last minute are both part of the
    // plan.
    plan.metres.resize(static_cast<std::size_t>(plan.minutes) + 1);
    for (int minute = 0; minute <= plan.minutes; ++minute) {
        plan.metres[static_cast<std::size_t>(minute)] = CurveHeight(plan.curve, minute);
    }
    if (etaBoatMins) {
        const int minute = AheadOfNow(*etaBoatMins, moment.boatMins, kMinsPerDay);
        // An ETA past the last minute has no height to look up, so all three ETA fields stay
        // empty.
        if (minute <= plan.minutes) {
            plan.eta = minute;
            plan.etaHeight = plan.metres[static_cast<std::size_t>(minute)];
            if (water.draught) {
                plan.etaDepth = DepthBelowKeel(static_cast<float>(*plan.etaHeight), *water.draught,
                                               water.chartedDepth);
            }
        }
    }
    plan.windows = windowsOf(plan.metres, water);
    if (water.draught) {
        plan.keelHeight = KeelLineHeight(*water.draught, water.margin, water.chartedDepth);
    }
    return plan;
}

int PlanBoatMins(const PassagePlan& plan, int minute) {
    return plan.moment.boatMins + minute;
}

std::string PlanTimeText(const PassagePlan& plan, int minute) {
    const int mins = PlanBoatMins(plan, minute);
    const int days = FloorDiv(mins, kMinsPerDay);
    const std::string time = HoursMinutesText(mins);
    return days == 0 ? time : days == 1 ? time + " next day" : time + " in two days";
}

std::string WindowText(const PassagePlan& plan, const PlanSpan& window) {
    // A closed window's last minute still has enough water, hence the one added; an open window
    // names the last minute reckoned instead.
    const std::string end = window.open ? "beyond " + PlanTimeText(plan, window.last)
                                        : PlanTimeText(plan, window.last + 1);
    return PlanTimeText(plan, window.first) + " to " + end;
}

std::vector<PlanSpan> Departures(const PassagePlan& plan, int passageMins) {
    std::vector<PlanSpan> departures;
    for (const PlanSpan& window : plan.windows) {
        // Arrival has to fall inside the window, so both ends move back by the passage. A window
        // from 300 to 480 with 120 minutes under way gives 180 to 360; with 400 minutes it gives 0
        // to 80, and with 500 it is dropped.
        const int latest = window.last - passageMins;
        if (latest >= 0) {
            departures.push_back({std::max(0, window.first - passageMins), latest, window.open});
        }
    }
    return departures;
}

std::string DepartureText(const PassagePlan& plan, const PlanSpan& departure) {
    const std::string leave = departure.first == departure.last && !departure.open
                                  ? "leave at " + PlanTimeText(plan, departure.first)
                                  : "leave between " + PlanTimeText(plan, departure.first) +
                                        " and " + PlanTimeText(plan, departure.last);
    return leave + (departure.open ? " (the water lasts beyond the plan)" : "");
}

std::vector<PlanDay> DaysAhead(const StandardPort& port, const PlanMoment& from,
                               const PlanWater& water, std::optional<int> passageMins, int days) {
    std::vector<PlanDay> ahead;
    if (days <= 0) {
        return ahead;
    }
    // Held for the whole function so that the turns and the heights come from the same prediction.
    const HarmonicTide tide = StandardPorts::Listed().tideOf(port);
    // The boat's midnight of the first day, in UT minutes after 1970.
    const UnixMinutes first =
        static_cast<double>(from.date) * kMinsPerDay - ClockOffsetMins(from.clock);
    const std::vector<PredictedTide> predicted =
        tide.tidesBetween(first, first + static_cast<double>(days) * kMinsPerDay);
    // Heights stand on the tables' datum only where it is known: elsewhere no window is
    // worked out from them. Each day's heights with the corrections of its own noon.
    const bool reckoned = port.chartDatumKnown && water.draught;
    std::vector<double> metres;
    if (reckoned) {
        metres.resize(static_cast<std::size_t>(days) * kMinsPerDay + 1);
        for (int d = 0; d < days; ++d) {
            const UnixMinutes midnight = first + static_cast<double>(d) * kMinsPerDay;
            // The corrections are taken afresh at each day's middle, so no height is reckoned more
            // than twelve hours from the moment they belong to.
            const TideNear near = tide.near(midnight + kMinsPerDay / 2.0);
            // Each day stops a minute short of the next midnight, which the next day fills in;
            // only the last day writes its closing midnight, the extra element allowed for in the
            // size.
            const int last = d + 1 == days ? kMinsPerDay : kMinsPerDay - 1;
            for (int m = 0; m <= last; ++m) {
                metres[static_cast<std::size_t>(d * kMinsPerDay + m)] = near.heightAt(midnight + m);
            }
        }
    }
    const std::vector<PlanSpan> windows = windowsOf(metres, water);
    // Carried over from day to day: the tides are in time order, so each day resumes where the one
    // before stopped.
    std::size_t next = 0;
    for (int d = 0; d < days; ++d) {
        PlanDay day;
        day.date = from.date + d;
        day.heightsOnChartDatum = port.chartDatumKnown;
        const UnixMinutes midnight = first + static_cast<double>(d) * kMinsPerDay;
        for (; next < predicted.size() && predicted[next].at < midnight + kMinsPerDay; ++next) {
            const PredictedTide& p = predicted[next];
            // Counted from 1970 in UT, so tableTime yields the UT time of day, while the boat's
            // minutes beside it count from the boat's own midnight.
            const int at = static_cast<int>(std::lround(p.at));
            day.tides.push_back({static_cast<int>(std::lround(p.at - midnight)), p.metres, p.high,
                                 tableTime(at), tableHeight(p.metres)});
        }
        // The windows cut at the day's midnights: one lasting to the next is "to 24:00".
        const int dayStart = d * kMinsPerDay;
        for (const PlanSpan& window : windows) {
            const int a = std::max(window.first, dayStart);
            const int b = std::min(window.last, dayStart + kMinsPerDay);
            if (a <= b) {
                // Open here means only that the water lasts to this day's closing midnight. A
                // window from 1300 to 1600 becomes 1300 to 1440, open, on the first day and 0 to
                // 160, closed, on the second.
                day.windows.push_back({a - dayStart, b - dayStart, b == dayStart + kMinsPerDay});
            }
        }
        ahead.push_back(std::move(day));
    }
    // A departure belongs to the day it may first leave on.
    if (passageMins) {
        // Uses the uncut windows, since pieces cut at midnight would split one departure in two. A
        // window from 1500 to 1700 with 200 minutes under way gives 1300 to 1500 on the first day:
        // 21:40 to 01:00 next day.
        for (const PlanSpan& window : windows) {
            const int latest = window.last - *passageMins;
            if (latest < 0) {
                continue;
            }
            const int earliest = std::max(0, window.first - *passageMins);
            const int d = earliest / kMinsPerDay;
            ahead[static_cast<std::size_t>(d)].departures.push_back(
                {earliest - d * kMinsPerDay, latest - d * kMinsPerDay, window.open});
        }
    }
    return ahead;
}

std::string DayDepartureText(const PlanSpan& departure) {
    const auto text = [](int mins) {
        const int days = FloorDiv(mins, kMinsPerDay);
        const std::string time = HoursMinutesText(mins);
        return days == 0 ? time : days == 1 ? time + " next day" : time + " in two days";
    };
    const std::string leave =
        departure.first == departure.last && !departure.open
            ? "leave at " + text(departure.first)
            : "leave between " + text(departure.first) + " and " + text(departure.last);
    return leave + (departure.open ? " (the water lasts beyond the days ahead)" : "");
}

std::string DayWindowText(const PlanSpan& window) {
    const auto text = [](int mins) {
        // A closed window whose last minute is 1439 also ends at 1440, and must read 24:00 rather
        // than the start of a day.
        return mins >= kMinsPerDay ? std::string("24:00") : HoursMinutesText(mins);
    };
    return text(window.first) + " to " + text(window.open ? kMinsPerDay : window.last + 1);
}

std::optional<TablePair> DayPair(const PlanDay& day, int boatMins) {
    std::optional<std::size_t> best;
    int bestMiss = 0;
    for (std::size_t i = 0; i + 1 < day.tides.size(); ++i) {
        const DayTide& a = day.tides[i];
        const DayTide& b = day.tides[i + 1];
        if (a.high == b.high) {
            continue;
        }
        // Twice the distance from the pair's middle to the given time, which avoids halving. Tides
        // at 200 and 570 against 400 give 30, for a middle 15 minutes away. On a tie the earlier
        // pair stays.
        const int miss = std::abs(a.boatMins + b.boatMins - 2 * boatMins);
        if (!best || miss < bestMiss) {
            best = i;
            bestMiss = miss;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    const DayTide& a = day.tides[*best];
    const DayTide& b = day.tides[*best + 1];
    // The pair may come in either order, so the flag decides which is the high water; the check in
    // the loop ensures that the other is a low.
    const DayTide& high = a.high ? a : b;
    const DayTide& low = a.high ? b : a;
    return TablePair{high.utTime, high.height, low.utTime, low.height};
}

} // namespace ebbrane
