#include "core/harmonic_tide.h"

#include "core/day_length.h"
#include "core/harmonic_tide_units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The harmonic tide's height at any moment, and the search for its turns, high and low water.

namespace ebbrane {
namespace {

using harmonic_units::kRadians;

double heightOf(const std::vector<WaveTerm>& terms, double mins) {
    double sum = 0;
    for (const WaveTerm& w : terms) {
        sum += w.amplitude * std::cos(w.radiansPerMin * mins + w.phase);
    }
    return sum;
}

double riseOf(const std::vector<WaveTerm>& terms, double mins) {
    double sum = 0;
    for (const WaveTerm& w : terms) {
        sum -= w.amplitude * w.radiansPerMin * std::sin(w.radiansPerMin * mins + w.phase);
    }
    return sum;
}

double bendOf(const std::vector<WaveTerm>& terms, double mins) {
    double sum = 0;
    for (const WaveTerm& w : terms) {
        sum -= w.amplitude * w.radiansPerMin * w.radiansPerMin *
               std::cos(w.radiansPerMin * mins + w.phase);
    }
    return sum;
}

// The rise and its bend at one moment: the same sums as riseOf and bendOf, to the bit, with the
// sine and cosine of each wave's angle taken in one call.
struct RiseAndBend {
    double rise = 0;
    double bend = 0;
};
RiseAndBend riseAndBendOf(const std::vector<WaveTerm>& terms, double mins) {
    RiseAndBend sums;
    for (const WaveTerm& w : terms) {
        const double angle = w.radiansPerMin * mins + w.phase;
        sums.rise -= w.amplitude * w.radiansPerMin * std::sin(angle);
        sums.bend -= w.amplitude * w.radiansPerMin * w.radiansPerMin * std::cos(angle);
    }
    return sums;
}

// Where `of` (the rise, or its bend) changes sign between a and b, to the second; its value
// at a is atA. The rise's change of sign is a turn of the tide; the bend's, where the tide
// runs slackest.
template <typename Of> double signChangeBetween(Of of, double a, double b, double atA) {
    constexpr double kSecond = 1.0 / 60;
    while (b - a >= kSecond) {
        const double middle = (a + b) / 2;
        const double value = of(middle);
        if (value == 0) {
            return middle;
        }
        if ((atA > 0) == (value > 0)) {
            a = middle;
            atA = value;
        } else {
            b = middle;
        }
    }
    return (a + b) / 2;
}

double turnBetween(const std::vector<WaveTerm>& terms, double a, double b, double riseA) {
    return signChangeBetween([&terms](double mins) { return riseOf(terms, mins); }, a, b, riseA);
}

double slackestBetween(const std::vector<WaveTerm>& terms, double a, double b, double bendA) {
    return signChangeBetween([&terms](double mins) { return bendOf(terms, mins); }, a, b, bendA);
}

} // namespace

HarmonicTide::HarmonicTide(const std::vector<Constituent>& constituents, std::vector<Wave> waves,
                           double meanLevel)
    : constituents_(&constituents), waves_(std::move(waves)), meanLevel_(meanLevel) {}

double TideNear::heightAt(UnixMinutes at) const {
    return meanLevel_ + heightOf(terms_, at - epoch_);
}

double HarmonicTide::heightAt(UnixMinutes at) const {
    return meanLevel_ + heightOf(termsAt(at), 0);
}

TideNear HarmonicTide::near(UnixMinutes epoch) const {
    return {termsAt(epoch), meanLevel_, epoch};
}

std::vector<PredictedTide> HarmonicTide::turnsBetween(UnixMinutes from, UnixMinutes to) const {
    return searchBetween(from, to, nullptr);
}

std::vector<PredictedTide> HarmonicTide::searchBetween(UnixMinutes from, UnixMinutes to,
                                                       std::vector<Slack>* slacks) const {
    std::vector<PredictedTide> turns;
    if (waves_.empty() || !(to > from)) {
        return turns;
    }
    double fastest = 0;
    for (const Wave& wave : waves_) {
        fastest =
            std::max(fastest, (*constituents_)[wave.constituent].degreesPerHour * kRadians / 60);
    }
    if (fastest == 0) {
        return turns;
    }
    // No two turns of the rise fall within a quarter period of the fastest constituent.
    const double step = std::numbers::pi / (2 * fastest);
    // The corrections of each day's middle hold for that day.
    // A day's search runs a step into its neighbours': a turn within a second of midnight
    // may fall on either side of it by the one day's corrections or the other's, and is
    // found by at least one of them; found by both, it is kept once.
    for (double dayStart = from; dayStart < to; dayStart += kMinsPerDay) {
        const double dayEnd = std::min(dayStart + kMinsPerDay, to);
        const double epoch = (dayStart + dayEnd) / 2;
        const std::vector<WaveTerm> terms = termsAt(epoch);
        const double end = std::min(dayEnd + step, to) - epoch;
        double a = std::max(dayStart - step, from) - epoch;
        auto keep = [&](double turn) {
            const double metres = meanLevel_ + heightOf(terms, turn);
            const UnixMinutes at = epoch + turn;
            turns.push_back({at, metres, bendOf(terms, turn) < 0, at, at, metres, metres});
        };
        auto [riseA, bendA] = riseAndBendOf(terms, a);
        while (a < end) {
            const double b = std::min(a + step, end);
            const auto [riseB, bendB] = riseAndBendOf(terms, b);
            if (riseA != 0 && riseB != 0 && (riseA > 0) != (riseB > 0)) {
                keep(turnBetween(terms, a, b, riseA));
            } else if (riseA != 0 && (bendA > 0) != (bendB > 0)) {
                // The tide slackens within the step: a stand, or two turns close together, a
                // bump of a few millimetres in it.
                const double slack = slackestBetween(terms, a, b, bendA);
                const double riseSlack = riseOf(terms, slack);
                if (riseSlack != 0 && (riseSlack > 0) != (riseA > 0)) {
                    keep(turnBetween(terms, a, slack, riseA));
                    keep(turnBetween(terms, slack, b, riseSlack));
                } else if (slacks != nullptr && std::abs(riseSlack) * 60 <= kStandMetresPerHour) {
                    slacks->push_back({epoch + slack, meanLevel_ + heightOf(terms, slack),
                                       std::abs(riseSlack) * 60});
                }
            }
            a = b;
            riseA = riseB;
            bendA = bendB;
        }
    }
    std::stable_sort(turns.begin(), turns.end(),
                     [](const PredictedTide& a, const PredictedTide& b) { return a.at < b.at; });
    turns.erase(std::unique(turns.begin(), turns.end(),
                            [](const PredictedTide& a, const PredictedTide& b) {
                                return a.high == b.high && b.at - a.at < 1;
                            }),
                turns.end());
    // A turn found by one day's corrections and not its neighbour's, by a hair: of two of a
    // kind in a row the lesser is none.
    std::vector<PredictedTide> alternating;
    for (const PredictedTide& t : turns) {
        if (!alternating.empty() && alternating.back().high == t.high) {
            if (t.high == (t.metres > alternating.back().metres)) {
                alternating.back() = t;
            }
            continue;
        }
        alternating.push_back(t);
    }
    return alternating;
}

} // namespace ebbrane
