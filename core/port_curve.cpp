#include "core/port_curve.h"

#include "core/clock_texts.h"
#include "core/entry_reading.h"
#include "core/tide_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

namespace ebbrane {
namespace {

constexpr double kMinsPerDay = 1440;
// A typed tide further than this from every predicted tide of its kind is none of them: the
// curve keeps to the cosine rule.
constexpr double kFurthestMatchMins = 180;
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
// A rise or fall smaller than this is no tide a table prints; one typed is drawn along the
// port's own shape only within this stretch of the predicted one, either way.
constexpr double kLeastRangeMetres = 0.3;
constexpr double kMostStretch = 2;
// The port's predicted height is kept this often; between, a straight line is within a
// millimetre of it.
constexpr double kSampleMins = 3;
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

// A predicted tide's minute as a table prints it: to the minute.
double printedMinute(UnixMinutes at) {
    return std::round(at);
}

// How far a moment lies outside a stretch of time; nought within it.
double missOf(double at, double from, double to) {
    return at < from ? from - at : at > to ? at - to : 0;
}

// How far a moment lies from the turns of a predicted tide, to the printed minute: nought
// anywhere from the first of a double tide's turns to the last.
double missOf(double at, const PredictedTide& tide) {
    return missOf(at, printedMinute(tide.firstTurn), printedMinute(tide.lastTurn));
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

std::string metresText(double metres) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", metres);
    return text;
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
        char below[32];
        std::snprintf(below, sizeof below, "%.2f", *port.napAboveDatum);
        return "heights above NAP? " + port.name + "'s chart datum is " + below + " m below NAP.";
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
        note.height = tide + (typed.high ? "to reach " : "to fall to ") + metresText(compared) +
                      " m" + by + typed.heightText + " is " + metresText(std::abs(metres)) + " m " +
                      (metres > 0 ? "higher" : "lower") + ": " + heightSlip(port, typed, compared);
    }
    return note;
}

// The port's predicted height at a minute of the curve's scale, between the samples.
double sampledHeight(const PortCurve& curve, double mins) {
    const double index = std::clamp((mins - curve.firstSampleMins) / kSampleMins, 0.0,
                                    static_cast<double>(curve.samples.size() - 1));
    const auto below = static_cast<std::size_t>(index);
    const std::size_t above = std::min(below + 1, curve.samples.size() - 1);
    const double part = index - static_cast<double>(below);
    return curve.samples[below] + part * (curve.samples[above] - curve.samples[below]);
}

// The secondary port a tide is worked out for; empty for a standard port's own.
std::string secondaryOf(const AcceptedTide& tide) {
    return tide.entries.secPort == SecPortChoice::Yes ? tide.entries.secPortName : std::string{};
}

// Whether a rise or fall typed can be drawn as one predicted: the port's shape stretched
// within reason, not a stand blown up into a tide.
bool likeRiseOrFall(double typedMetres, double predictedMetres) {
    const double typed = std::abs(typedMetres);
    const double predicted = std::abs(predictedMetres);
    return predicted >= kLeastRangeMetres && typed >= predicted / kMostStretch &&
           typed <= predicted * kMostStretch;
}

} // namespace

namespace {

// A listed port's predicted tides from the day before the boat's date to the day after: the
// pair is placed within a day of it, either way. None for a port not listed or without a date.
std::vector<PredictedTide> tidesAround(std::string_view portName,
                                       std::optional<std::int32_t> date) {
    const StandardPorts& listed = StandardPorts::Listed();
    const StandardPort* port = listed.find(portName);
    if (port == nullptr || !date) {
        return {};
    }
    const UnixMinutes midnight = static_cast<double>(*date) * kMinsPerDay;
    return listed.tideOf(*port).tidesBetween(midnight - kMinsPerDay, midnight + 2 * kMinsPerDay);
}

} // namespace

bool IsPortTideDuration(std::string_view portName, std::optional<std::int32_t> date, int minutes) {
    if (IsTideDuration(minutes)) {
        return true;
    }
    const std::vector<PredictedTide> predicted = tidesAround(portName, date);
    // From any turn of a tide the tables may print to any of the next one's.
    for (std::size_t i = 0; i + 1 < predicted.size(); ++i) {
        const PredictedTide& a = predicted[i];
        const PredictedTide& b = predicted[i + 1];
        const double shortest = printedMinute(b.firstTurn) - printedMinute(a.lastTurn);
        const double longest = printedMinute(b.lastTurn) - printedMinute(a.firstTurn);
        if (minutes > shortest - kNotedMins && minutes < longest + kNotedMins) {
            return true;
        }
    }
    return false;
}

std::vector<TableTide> TableTides(const AcceptedTide& tide, const std::vector<CurveTide>& tides) {
    std::vector<TableTide> typed;
    typed.reserve(tides.size());
    for (std::size_t i = 0; i < tides.size(); ++i) {
        const CurveTide& t = tides[i];
        TableTide table;
        table.high = t.high;
        table.mins = t.mins - (t.high ? tide.hwDifferenceMins : tide.lwDifferenceMins);
        table.metres = t.metres - (t.high ? tide.hwDifferenceMetres : tide.lwDifferenceMetres);
        if (i < 2) {
            table.box = t.high ? TideBox::HighWater : TideBox::LowWater;
            table.timeText = tide.entries.tide[t.high ? 0 : 2];
            table.heightText = tide.entries.tide[t.high ? 1 : 3];
        } else {
            const std::size_t row = i - 2;
            table.box = TideBox::Following;
            table.row = static_cast<int>(row);
            if (row < tide.following.size()) {
                table.timeText = tide.following[row].typed.time;
                table.heightText = tide.following[row].typed.height;
            }
        }
        typed.push_back(std::move(table));
    }
    return typed;
}

PortCurve MakePortCurve(const StandardPorts& ports, const StandardPort& port, std::int32_t date,
                        std::vector<TableTide> typed, std::vector<CurveTide> tides) {
    PortCurve curve;
    curve.port = port.name;
    curve.date = date;
    curve.typed = std::move(typed);
    curve.tides = std::move(tides);
    if (curve.typed.empty() || curve.typed.size() != curve.tides.size()) {
        return curve;
    }
    const UnixMinutes midnight = static_cast<double>(date) * kMinsPerDay;
    const auto [first, last] =
        std::minmax_element(curve.typed.begin(), curve.typed.end(),
                            [](const TableTide& a, const TableTide& b) { return a.mins < b.mins; });
    const HarmonicTide tide = ports.tideOf(port);
    const std::vector<PredictedTide> predicted = tide.tidesBetween(
        midnight + first->mins - 2 * kMinsPerDay, midnight + last->mins + 2 * kMinsPerDay);
    const TideNear typedNear = tide.near(midnight + (first->mins + last->mins) / 2.0);

    curve.own = true;
    std::optional<std::size_t> previous;
    for (const TableTide& t : curve.typed) {
        const UnixMinutes typedAt = midnight + t.mins;
        const auto match = nearestOfKind(predicted, typedAt, t.high);
        if (!match) {
            curve.notes.emplace_back();
            curve.own = false;
            continue;
        }
        const PredictedTide& p = predicted[*match];
        curve.notes.push_back(noteOn(port, t, midnight, p, predicted, typedNear));
        // Each typed tide its own predicted one, in the same order, near enough to be it.
        curve.own = curve.own && missOf(typedAt, p.firstTurn, p.lastTurn) <= kFurthestMatchMins &&
                    (!previous || *match > *previous);
        previous = match;
        // The port's tide bends through the typed one where the sailor's table put it: on a
        // double tide or a stand, at the turn or the moment between turns typed.
        const UnixMinutes bend = std::clamp(typedAt, p.firstTurn, p.lastTurn);
        curve.predictedMins.push_back(bend - midnight);
        curve.predictedMetres.push_back(typedNear.heightAt(bend));
    }
    for (std::size_t i = 0; curve.own && i + 1 < curve.tides.size(); ++i) {
        curve.own = likeRiseOrFall(curve.tides[i + 1].metres - curve.tides[i].metres,
                                   curve.predictedMetres[i + 1] - curve.predictedMetres[i]);
    }
    if (!curve.own) {
        curve.predictedMins.clear();
        curve.predictedMetres.clear();
        return curve;
    }
    // Every few minutes from a day before the first predicted tide to a day after the last:
    // the curve's ten hours never reach further.
    curve.firstSampleMins = std::floor(curve.predictedMins.front()) - kMinsPerDay;
    const double lastSampleMins = std::ceil(curve.predictedMins.back()) + kMinsPerDay;
    const TideNear near = tide.near(midnight + (curve.firstSampleMins + lastSampleMins) / 2);
    for (double m = curve.firstSampleMins; m <= lastSampleMins + kSampleMins; m += kSampleMins) {
        curve.samples.push_back(static_cast<float>(near.heightAt(midnight + m)));
    }
    // The predicted tides' heights as the samples give them, so that the curve stands at
    // each typed tide exactly.
    for (std::size_t i = 0; i < curve.predictedMins.size(); ++i) {
        curve.predictedMetres[i] = sampledHeight(curve, curve.predictedMins[i]);
    }
    return curve;
}

std::shared_ptr<const PortCurve> PortCurveFor(const AcceptedTide& tide,
                                              const std::vector<CurveTide>& tides,
                                              std::optional<std::int32_t> date,
                                              std::shared_ptr<const PortCurve> previous) {
    const StandardPorts& listed = StandardPorts::Listed();
    const StandardPort* port = listed.find(tide.entries.portName);
    if (!tide.given || port == nullptr || !date) {
        return nullptr;
    }
    std::vector<TableTide> typed = TableTides(tide, tides);
    if (previous && previous->port == port->name && previous->date == *date &&
        previous->secondary == secondaryOf(tide) && previous->typed == typed &&
        previous->tides == tides) {
        return previous;
    }
    auto curve =
        std::make_shared<PortCurve>(MakePortCurve(listed, *port, *date, std::move(typed), tides));
    curve->secondary = secondaryOf(tide);
    return curve;
}

std::shared_ptr<const PortCurve> PlacedPortCurve(const AcceptedTide& tide,
                                                 std::vector<CurveTide>& tides, int nowUTMins,
                                                 std::optional<std::int32_t> date,
                                                 std::shared_ptr<const PortCurve> previous) {
    // Kept from the tick before where it was worked out for the pair nearest now.
    if (tides.size() < 2 || (previous && previous->tides == tides)) {
        return PortCurveFor(tide, tides, date, std::move(previous));
    }
    // The pair a day later, when its middle lies before now; and, with no tides typed after
    // it, its high and low water the other way round, more than twelve hours apart, likewise.
    auto dayLater = [nowUTMins](std::vector<CurveTide> placed) {
        if (placed[0].mins + placed[1].mins >= 2 * nowUTMins) {
            return std::vector<CurveTide>{};
        }
        for (CurveTide& t : placed) {
            t.mins += 1440;
        }
        return placed;
    };
    std::vector<std::vector<CurveTide>> others{dayLater(tides)};
    if (tides.size() == 2) {
        CurveTide before = tides[1];
        before.mins -= 1440;
        const TidePair pair = PlacePairNear({before, tides[0]}, nowUTMins);
        others.push_back({pair.first, pair.second});
        others.push_back(dayLater(others.back()));
    }
    auto timesBorneOut = [](const PortCurve& curve) {
        return std::ranges::all_of(curve.notes,
                                   [](const TableNote& note) { return note.time.empty(); });
    };
    // Another placement's curve, kept from the tick before.
    for (std::vector<CurveTide>& other : others) {
        if (previous && !other.empty() && previous->tides == other && timesBorneOut(*previous)) {
            std::shared_ptr<const PortCurve> kept = PortCurveFor(tide, other, date, previous);
            if (kept == previous) {
                tides = std::move(other);
                return kept;
            }
        }
    }
    std::shared_ptr<const PortCurve> curve = PortCurveFor(tide, tides, date, std::move(previous));
    if (!curve || timesBorneOut(*curve)) {
        return curve;
    }
    // Only where the port's tide rises or falls longer than nine hours around the date can
    // the next high and low water lie so far ahead: anywhere else the pair nearest now stands,
    // and a line of the day after read for today's is noted there.
    const std::vector<PredictedTide> around = tidesAround(tide.entries.portName, date);
    if (std::adjacent_find(around.begin(), around.end(), [](const auto& a, const auto& b) {
            return b.at - a.at > kLongestTideMins;
        }) == around.end()) {
        return curve;
    }
    for (std::size_t i = 0; i < others.size(); ++i) {
        std::vector<CurveTide>& other = others[i];
        if (other.empty() || (i > 0 && !IsPortTideDuration(tide.entries.portName, date,
                                                           other[1].mins - other[0].mins))) {
            continue;
        }
        std::shared_ptr<const PortCurve> placed = PortCurveFor(tide, other, date, nullptr);
        if (placed && timesBorneOut(*placed)) {
            tides = std::move(other);
            return placed;
        }
    }
    return curve;
}

double PortCurveHeight(const PortCurve& curve, double mins) {
    const std::vector<CurveTide>& tides = curve.tides;
    const std::vector<double>& p = curve.predictedMins;
    const std::vector<double>& q = curve.predictedMetres;
    if (!curve.own || tides.size() < 2 || p.size() != tides.size() || curve.samples.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The rise or fall under the minute, and the minute of the port's own tide it stands for.
    std::size_t from = 0;
    double at = 0;
    if (mins <= tides.front().mins) {
        at = p.front() + (mins - tides.front().mins);
    } else if (mins >= tides.back().mins) {
        from = tides.size() - 2;
        at = p.back() + (mins - tides.back().mins);
    } else {
        while (mins > tides[from + 1].mins) {
            ++from;
        }
        const double along = (mins - tides[from].mins) / (tides[from + 1].mins - tides[from].mins);
        at = p[from] + along * (p[from + 1] - p[from]);
    }
    const double predicted = sampledHeight(curve, at);
    const double share = (predicted - q[from]) / (q[from + 1] - q[from]);
    return tides[from].metres + share * (tides[from + 1].metres - tides[from].metres);
}

} // namespace ebbrane
