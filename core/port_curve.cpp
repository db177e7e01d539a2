#include "core/port_curve.h"

#include "core/day_length.h"
#include "core/table_notes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace ebbrane {
namespace {

using table_check::missOf;
using table_check::nearestOfKind;
using table_check::noteOn;
using table_check::printedMinute;

// A typed tide further than this from every predicted tide of its kind is none of them: the
// curve keeps to the cosine rule.
constexpr double kFurthestMatchMins = 180;
// A rise or fall smaller than this is no tide a table prints; one typed is drawn along the
// port's own shape only within this stretch of the predicted one, either way.
constexpr double kLeastRangeMetres = 0.3;
constexpr double kMostStretch = 2;
// The port's predicted height is kept this often; between, a straight line is within a
// millimetre of it.
constexpr double kSampleMins = 3;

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
            t.mins += kMinsPerDay;
        }
        return placed;
    };
    std::vector<std::vector<CurveTide>> others{dayLater(tides)};
    if (tides.size() == 2) {
        CurveTide before = tides[1];
        before.mins -= kMinsPerDay;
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
