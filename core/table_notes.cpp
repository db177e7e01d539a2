// The typed table checked against the port's prediction: the notes on the tides that it does
// not bear out, and the likely slip of the finger or the page.
#include "core/table_notes.h"

#include "core/clock_texts.h"
#include "core/entry_reading.h"
#include "core/numbers.h"
#include "core/tide_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

namespace ebbrane::table_check {
namespace {

// A slip read off the prediction is named when the slipped figure comes this close to it.
constexpr double kSlipMins = 10;
// A slip is named "an hour" or "two hours" only this close to one.
constexpr double kWholeHourMins = 3;
// Where the tide stays this close to its height at a turn, as a share of its rise or fall,
// the tables may print the turn anywhere: a stand, a river's long low water, as wide as the
// port's own tide makes it. An ordinary tide's top is this flat for a quarter hour either
// way, within the twenty minutes noted anyway. Searched for so far either way.
constexpr double kFlatShare = 0.003;
constexpr double kMostFlatMins = 180;
constexpr double kFlatStepMins = 5;
// A line of another day is typed as printed: it must come closer.
constexpr double kDayLineMins = 5;
constexpr double kSlipMetres = 0.15;
// Where a port's official tables and its harmonic constants disagree by more than the
// twenty minutes, a typed time is noted only beyond their measured disagreement, but never
// this far: a table read in summer time, or an hour taken off one already in UT, is an hour
// out, and must still be named.
constexpr int kWidestAllowanceMins = 45;

// How far a typed time may lie before and after the port's prediction before it is noted.
struct Allowance {
    int earlier = kNotedMins;
    int later = kNotedMins;
};
Allowance allowanceOf(const StandardPort& port) {
    const int earlier =
        std::clamp(port.timeAllowanceMins.value_or(kNotedMins), kNotedMins, kWidestAllowanceMins);
    return {earlier, std::clamp(port.timeAllowanceLaterMins.value_or(earlier), kNotedMins,
                                kWidestAllowanceMins)};
}

// How far a moment lies from the turns of a predicted tide, to the printed minute: nought
// anywhere from the first of a double tide's turns to the last.
double missOf(double at, const PredictedTide& tide) {
    return table_check::missOf(at, printedMinute(tide.firstTurn), printedMinute(tide.lastTurn));
}

// How long the tide stays within `metres` of its height at a turn, going one way from it.
double flatMins(const TideNear& near, UnixMinutes turn, double way, double metres) {
    const double top = near.heightAt(turn);
    auto flat = [&](double mins) {
        return std::abs(near.heightAt(turn + way * mins) - top) <= metres;
    };
    double inside = 0;
    double outside = kFlatStepMins;
    while (flat(outside)) {
        inside = outside;
        outside += kFlatStepMins;
        if (outside > kMostFlatMins) {
            return inside;
        }
    }
    while (outside - inside > 0.5) {
        const double middle = (inside + outside) / 2;
        (flat(middle) ? inside : outside) = middle;
    }
    return inside;
}

// When a tide falls, by the UT day the table prints it on against the page of the entries,
// as the sailor speaks of it: the time beside it is UT too.
std::string whenText(double utMins) {
    if (utMins < 0) {
        return "yesterday";
    }
    if (utMins < 18 * 60) {
        return "today";
    }
    if (utMins < 29 * 60) {
        return "tonight";
    }
    if (utMins < 2 * kMinsPerDay) {
        return "tomorrow";
    }
    return "the day after tomorrow";
}

std::string amountText(double mins) {
    const double apart = std::abs(mins);
    const std::string way = mins > 0 ? "later" : "earlier";
    if (std::abs(apart - 60) <= kWholeHourMins) {
        return "an hour " + way;
    }
    if (std::abs(apart - 120) <= kWholeHourMins) {
        return "two hours " + way;
    }
    const int whole = static_cast<int>(std::lround(apart));
    if (whole < 60) {
        return std::to_string(whole) + " min " + way;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d h %02d min ", whole / 60, whole % 60);
    return text + way;
}

// Whether a time typed as a table prints it, HHMM, is a time of day: 1273 is none.
bool timeOfDay(const std::string& text) {
    if (text.size() != 4 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    return std::stoi(text.substr(0, 2)) <= 23 && !MinutesPastTheHour(text);
}

// The typed text with two neighbouring figures changed round, each way it can be.
std::vector<std::string> swappedFigures(const std::string& typed) {
    std::vector<std::size_t> figures;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] >= '0' && typed[i] <= '9') {
            figures.push_back(i);
        }
    }
    std::vector<std::string> swapped;
    for (std::size_t k = 0; k + 1 < figures.size(); ++k) {
        std::string text = typed;
        std::swap(text[figures[k]], text[figures[k + 1]]);
        if (text != typed) {
            swapped.push_back(text);
        }
    }
    return swapped;
}

// The slip that best explains a typed time: each is reckoned by how near the slipped time
// comes to the turns of a predicted tide, as a share of what that slip may miss by, and the
// nearest named. `mins` is how far the typed time lies from the matched tide's turns.
std::string timeSlip(const TableTide& typed, UnixMinutes typedAt, double mins,
                     const std::vector<PredictedTide>& all, std::string_view country) {
    std::string best = "check the table's line.";
    double bestShare = 1; // of the slip's own tolerance
    auto consider = [&](double miss, std::string slip, double tolerance = kSlipMins) {
        if (miss / tolerance <= bestShare) {
            bestShare = miss / tolerance;
            best = std::move(slip);
        }
    };
    // Two figures changed round, into a time of day: the time they make against the tide of
    // its kind nearest it.
    const Reading asTyped = ReadTideTime(typed.timeText);
    for (const std::string& swapped : swappedFigures(typed.timeText)) {
        const Reading read = timeOfDay(swapped) ? ReadTideTime(swapped) : Reading{};
        if (asTyped.value && read.value) {
            const double at = typedAt + (*read.value - *asTyped.value);
            if (const auto nearest = nearestOfKind(all, at, typed.high)) {
                consider(missOf(at, all[*nearest]), "two figures swapped, " + swapped + "?");
            }
        }
    }
    // The line of the day before or after, read for today's.
    for (const double day : {-kMinsPerDay, kMinsPerDay}) {
        if (const auto other = nearestOfKind(all, typedAt + day, typed.high)) {
            consider(missOf(typedAt + day, all[*other]),
                     day < 0 ? "the day before's line?" : "the next day's line?", kDayLineMins);
        }
    }
    // A table printed in the port's local time read as UT, or UT taken for local time.
    const bool continental = country != "GB" && country != "IE";
    consider(std::abs(std::abs(mins) - 120), mins < 0 ? "two hours taken off a time already in UT?"
                                             : continental ? "a time in local summer time (UT+2)?"
                                                           : "a time two hours ahead of UT?");
    consider(std::abs(std::abs(mins) - 60), mins < 0 ? "an hour taken off a time already in UT?"
                                            : country == "IE" ? "a time in Irish summer time?"
                                            : continental ? "a time in local winter time (UT+1)?"
                                                          : "a time in BST?");
    return best;
}

std::string heightSlip(const StandardPort& port, const TableTide& typed, double predicted) {
    // Dutch tables print heights above NAP, the land's datum, not above the chart datum.
    if (port.napAboveDatum &&
        std::abs(typed.metres + *port.napAboveDatum - predicted) < kNotedMetres - 1e-9) {
        return "heights above NAP? " + port.name + "'s chart datum is " +
               MetresText(*port.napAboveDatum) + " m below NAP.";
    }
    const Reading asTyped = ReadHeight(typed.heightText);
    for (const std::string& swapped : swappedFigures(typed.heightText)) {
        const Reading read = ReadHeight(swapped);
        if (asTyped.value && read.value &&
            std::abs(typed.metres + (*read.value - *asTyped.value) - predicted) <= kSlipMetres) {
            return "two figures swapped, " + swapped + "?";
        }
    }
    return "check the table's line.";
}

} // namespace

double printedMinute(UnixMinutes at) {
    return std::round(at);
}

// How far a moment lies outside a stretch of time; nought within it.
double missOf(double at, double from, double to) {
    return at < from ? from - at : at > to ? at - to : 0;
}

// The predicted tide of the same kind nearest a moment.
std::optional<std::size_t> nearestOfKind(const std::vector<PredictedTide>& predicted,
                                         UnixMinutes at, bool high) {
    std::optional<std::size_t> nearest;
    for (std::size_t i = 0; i < predicted.size(); ++i) {
        if (predicted[i].high == high &&
            (!nearest || missOf(at, predicted[i]) < missOf(at, predicted[*nearest]))) {
            nearest = i;
        }
    }
    return nearest;
}

// The note on a typed tide against the predicted one it matches. A time is noted 20 minutes
// or more from every turn the tables may print, or the port's wider allowance, and beyond the
// flat of the tide around them; a height 0.3 m or more from every such turn's, where the
// port's chart datum is known.
TableNote noteOn(const StandardPort& port, const TableTide& typed, UnixMinutes midnight,
                 const PredictedTide& predicted, const std::vector<PredictedTide>& all,
                 const TideNear& near) {
    TableNote note;
    const UnixMinutes typedAt = midnight + typed.mins;
    const std::string tide = port.name + "'s " + (typed.high ? "high" : "low") + " water " +
                             whenText(printedMinute(predicted.at) - midnight) + " is predicted ";
    const std::string by = " by its harmonic constants; ";
    const double first = printedMinute(predicted.firstTurn);
    const double last = printedMinute(predicted.lastTurn);
    // The larger of the rise and fall beside it: `predicted` is one of `all`.
    const auto index = static_cast<std::size_t>(&predicted - all.data());
    double range = 0;
    if (index > 0) {
        range = std::abs(all[index - 1].metres - predicted.metres);
    }
    if (index + 1 < all.size()) {
        range = std::max(range, std::abs(all[index + 1].metres - predicted.metres));
    }
    // A low water in a trough its tables print anywhere along: as far as the port's own tide
    // stays that flat there.
    const double flat =
        std::max(kFlatShare * range, typed.high ? 0.0 : port.lowWaterTroughMetres.value_or(0.0));
    const double flatFrom = predicted.firstTurn - flatMins(near, predicted.firstTurn, -1, flat);
    const double flatTo = predicted.lastTurn + flatMins(near, predicted.lastTurn, 1, flat);
    const Allowance allowance = allowanceOf(port);
    if (typedAt <= std::min(first - allowance.earlier, flatFrom) ||
        typedAt >= std::max(last + allowance.later, flatTo)) {
        const double mins = typedAt - std::clamp(typedAt, first, last);
        const std::string at = first == last
                                   ? "at " + HoursMinutesText(static_cast<int>(first - midnight))
                                   : "at " + HoursMinutesText(static_cast<int>(first - midnight)) +
                                         " and again at " +
                                         HoursMinutesText(static_cast<int>(last - midnight));
        const int widest = std::max(allowance.earlier, allowance.later);
        const std::string timeBy =
            widest > kNotedMins ? " by its harmonic constants, which differ from the official "
                                  "tables here by up to " +
                                      std::to_string(widest) + " min; "
                                : by;
        note.time = tide + at + " UT" + timeBy + typed.timeText + " is " + amountText(mins) + ": " +
                    timeSlip(typed, typedAt, mins, all, port.country);
    }
    const double compared =
        std::clamp(typed.metres, predicted.lowestMetres, predicted.highestMetres);
    const double metres = typed.metres - compared;
    // Heights on a datum other than the tables' would differ by the datum, not by a slip.
    if (port.chartDatumKnown && std::abs(metres) >= kNotedMetres - 1e-9) {
        note.height = tide + (typed.high ? "to reach " : "to fall to ") + MetresText(compared, 1) +
                      " m" + by + typed.heightText + " is " + MetresText(std::abs(metres), 1) +
                      " m " + (metres > 0 ? "higher" : "lower") + ": " +
                      heightSlip(port, typed, compared);
    }
    return note;
}

} // namespace ebbrane::table_check
