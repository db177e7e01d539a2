#include "core/harmonic_tide.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ebbrane {
namespace {

constexpr double kRadians = std::numbers::pi / 180;
constexpr double kMinsPerDay = 1440;

double polynomial(std::initializer_list<double> coefficients, double t) {
    double sum = 0;
    double power = 1;
    for (const double c : coefficients) {
        sum += c * power;
        power *= t;
    }
    return sum;
}

double degrees360(double degrees) {
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360 : d;
}

// The astronomical arguments of a moment, degrees: the Moon's mean longitude s, the Sun's h,
// the Moon's perigee p, its node N, the Sun's perigee p1, and the mean Sun's hour angle with
// h - s, after Meeus's polynomials in Julian centuries from J2000.
struct Astro {
    double s, h, p, n, p1, tau;
};

Astro astroAt(UnixMinutes at) {
    const double julianDay = at / kMinsPerDay + 2440587.5;
    const double t = (julianDay - 2451545) / 36525;
    Astro a{};
    a.s = degrees360(
        polynomial({218.3164591, 481267.88134236, -0.0013268, 1 / 538841.0 - 1 / 65194000.0}, t));
    a.h = degrees360(polynomial({280.46645, 36000.76983, 0.0003032}, t));
    a.p = degrees360(
        polynomial({83.353243, 4069.0137111, -0.0103238, -1 / 80053.0, 1 / 18999000.0}, t));
    a.n = degrees360(
        polynomial({125.044555, -1934.1361849, 0.0020762, 1 / 467410.0, -1 / 60616000.0}, t));
    a.p1 = degrees360(polynomial({-77.06265, 1.71902, 4591e-7, 48e-8}, t));
    const double hourAngle = (julianDay - std::floor(julianDay)) * 360;
    a.tau = hourAngle + a.h - a.s;
    return a;
}

struct Correction {
    double f = 1;
    double u = 0; // degrees
};

Correction fromSinCos(double fSinU, double fCosU) {
    return {std::hypot(fSinU, fCosU), std::atan2(fSinU, fCosU) / kRadians};
}

Correction correctionOf(Fundamental fundamental, const Astro& a) {
    const double n = a.n * kRadians;
    const double p = a.p * kRadians;
    const double p1 = a.p1 * kRadians;
    using std::cos;
    using std::sin;
    switch (fundamental) {
    case Fundamental::Mm:
        return {1 - 0.1311 * cos(n) + 0.0538 * cos(2 * p) + 0.0205 * cos(2 * p - n), 0};
    case Fundamental::Mf:
        return {1.084 + 0.415 * cos(n) + 0.039 * cos(2 * n),
                -23.7 * sin(n) + 2.7 * sin(2 * n) - 0.4 * sin(3 * n)};
    case Fundamental::O1:
        return {1.0176 + 0.1871 * cos(n) - 0.0147 * cos(2 * n),
                10.8 * sin(n) - 1.34 * sin(2 * n) + 0.19 * sin(3 * n)};
    case Fundamental::K1:
        return {1.006 + 0.115 * cos(n) - 0.0088 * cos(2 * n) + 0.0006 * cos(3 * n),
                -8.86 * sin(n) + 0.68 * sin(2 * n) - 0.07 * sin(3 * n)};
    case Fundamental::J1:
        return {1.1029 + 0.1676 * cos(n) - 0.017 * cos(2 * n) + 0.0016 * cos(3 * n),
                -12.94 * sin(n) + 1.34 * sin(2 * n) - 0.19 * sin(3 * n)};
    case Fundamental::M2:
        return {1.0007 - 0.0373 * cos(n) + 0.0002 * cos(2 * n), -2.14 * sin(n)};
    case Fundamental::K2:
        return {1.0246 + 0.2863 * cos(n) + 0.0083 * cos(2 * n) - 0.0015 * cos(3 * n),
                -17.74 * sin(n) + 0.68 * sin(2 * n) - 0.04 * sin(3 * n)};
    case Fundamental::M3:
        return {std::pow(correctionOf(Fundamental::M2, a).f, 1.5), -3.21 * sin(n)};
    case Fundamental::M1B:
        return fromSinCos(2.783 * sin(2 * p) + 0.558 * sin(2 * p - n) + 0.184 * sin(n),
                          1 + 2.783 * cos(2 * p) + 0.558 * cos(2 * p - n) + 0.184 * cos(n));
    case Fundamental::M1C:
    case Fundamental::M1:
        return fromSinCos(sin(p) + 0.2 * sin(p - n), 2 * (cos(p) + 0.2 * cos(p - n)));
    case Fundamental::M1A:
        return fromSinCos(-0.3593 * sin(2 * p) - 0.2 * sin(n) - 0.066 * sin(2 * p - n),
                          1 + 0.3593 * cos(2 * p) + 0.2 * cos(n) + 0.066 * cos(2 * p - n));
    case Fundamental::L2:
        return fromSinCos(-0.2505 * sin(2 * p) - 0.1102 * sin(2 * p - n) -
                              0.0156 * sin(2 * p - 2 * n) - 0.037 * sin(n),
                          1 - 0.2505 * cos(2 * p) - 0.1102 * cos(2 * p - n) -
                              0.0156 * cos(2 * p - 2 * n) - 0.037 * cos(n));
    case Fundamental::Gamma2:
        return fromSinCos(0.147 * sin(2 * (n - p)), 1 + 0.147 * cos(2 * (n - p)));
    case Fundamental::Alpha2:
        return fromSinCos(-0.0446 * sin(p - p1), 1 - 0.0446 * cos(p - p1));
    case Fundamental::Delta2:
        return fromSinCos(0.477 * sin(n), 1 - 0.477 * cos(n));
    case Fundamental::Xi2:
    case Fundamental::Eta2:
        return fromSinCos(-0.439 * sin(n), 1 + 0.439 * cos(n));
    }
    return {};
}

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

// A stand or double tide is gathered whole from this far beyond the span asked for.
constexpr double kGatherMins = 720;
// A stand or double tide lasts no longer than this from its first turn to its last: turns
// further apart are tides of their own, unless their rise or fall is under a tenth of a metre,
// less than a table can print.
constexpr double kLongestGatheredMins = 300;
constexpr double kSlightestTideMetres = 0.1;

// A tide gathered from turns first to last of the list, its highest (lowest) turn at top.
struct Gathered {
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t top = 0;
};

} // namespace

std::optional<Fundamental> FundamentalNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, Fundamental> kNames[] = {
        {"Mm", Fundamental::Mm},         {"Mf", Fundamental::Mf},
        {"O1", Fundamental::O1},         {"K1", Fundamental::K1},
        {"J1", Fundamental::J1},         {"M1B", Fundamental::M1B},
        {"M1C", Fundamental::M1C},       {"M1", Fundamental::M1},
        {"M1A", Fundamental::M1A},       {"M2", Fundamental::M2},
        {"K2", Fundamental::K2},         {"M3", Fundamental::M3},
        {"L2", Fundamental::L2},         {"gamma2", Fundamental::Gamma2},
        {"alpha2", Fundamental::Alpha2}, {"delta2", Fundamental::Delta2},
        {"xi2", Fundamental::Xi2},       {"eta2", Fundamental::Eta2},
    };
    for (const auto& [text, fundamental] : kNames) {
        if (text == name) {
            return fundamental;
        }
    }
    return std::nullopt;
}

HarmonicTide::HarmonicTide(const std::vector<Constituent>& constituents, std::vector<Wave> waves,
                           double meanLevel)
    : constituents_(&constituents), waves_(std::move(waves)), meanLevel_(meanLevel) {}

std::vector<WaveTerm> HarmonicTide::termsAt(UnixMinutes epoch) const {
    const Astro a = astroAt(epoch);
    const std::array<double, 7> arguments{a.tau, a.s, a.h, a.p, -a.n, a.p1, 90};
    std::array<std::optional<Correction>, 18> corrections{};
    std::vector<WaveTerm> terms;
    terms.reserve(waves_.size());
    for (const Wave& wave : waves_) {
        const Constituent& c = (*constituents_)[wave.constituent];
        double v0 = 0;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            v0 += c.doodson[i] * arguments[i];
        }
        double f = 1;
        double u = 0;
        for (const NodalTerm& term : c.nodal) {
            auto& kept = corrections[static_cast<std::size_t>(term.fundamental)];
            if (!kept) {
                kept = correctionOf(term.fundamental, a);
            }
            f *= std::pow(kept->f, term.f);
            u += term.u * kept->u;
        }
        terms.push_back(
            {wave.amplitude * f, c.degreesPerHour * kRadians / 60,
             std::remainder((v0 + u - wave.phaseDegrees) * kRadians, 2 * std::numbers::pi)});
    }
    return terms;
}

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
        double riseA = riseOf(terms, a);
        double bendA = bendOf(terms, a);
        while (a < end) {
            const double b = std::min(a + step, end);
            const double riseB = riseOf(terms, b);
            const double bendB = bendOf(terms, b);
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

std::vector<PredictedTide> HarmonicTide::tidesBetween(UnixMinutes from, UnixMinutes to) const {
    std::vector<PredictedTide> tides;
    if (!(to > from)) {
        return tides;
    }
    std::vector<Slack> slacks;
    const std::vector<PredictedTide> turns =
        searchBetween(from - kGatherMins, to + kGatherMins, &slacks);
    std::vector<Gathered> gathered;
    gathered.reserve(turns.size());
    for (std::size_t i = 0; i < turns.size(); ++i) {
        gathered.push_back({i, i, i});
    }
    auto rangeAfter = [&](std::size_t i) {
        return std::abs(turns[gathered[i + 1].top].metres - turns[gathered[i].top].metres);
    };
    // Where a bump's turns join: the tide beside them nearer their height, unless that would
    // stretch it further than a stand or double tide lasts. A bump too slight for a table to
    // print is no tide even then, nor a turn of one.
    struct Side {
        std::size_t into;
        bool turns; // its turns become the tide's
    };
    auto sideFor = [&](std::size_t a) -> std::optional<Side> {
        const std::size_t b = a + 1;
        const bool hasBefore = a > 0;
        const bool hasAfter = b + 1 < gathered.size();
        if (!hasBefore && !hasAfter) {
            return std::nullopt;
        }
        const bool intoBefore = hasBefore && (!hasAfter || rangeAfter(a - 1) < rangeAfter(b));
        const std::size_t into = intoBefore ? a - 1 : b + 1;
        const double span = turns[std::max(gathered[into].last, gathered[b].last)].at -
                            turns[std::min(gathered[into].first, gathered[a].first)].at;
        if (span <= kLongestGatheredMins) {
            return Side{into, true};
        }
        if (rangeAfter(a) < kSlightestTideMetres) {
            return Side{into, false};
        }
        return std::nullopt;
    };
    // The slightest rise or fall goes first, again and again, while any is a bump: under
    // kStandMetres and under half the rise or fall beside it. Its two turns join the tide
    // beside them nearer their height, so that high and low still come in turn. Where the
    // whole tide is slight, a neap at a port of little range, it is still a tide; and so is
    // one whose turns lie too far apart to be one stand, a neap's slight low water between
    // two high waters hours apart.
    while (gathered.size() > 1) {
        std::optional<std::size_t> least;
        std::optional<Side> leastInto;
        for (std::size_t i = 0; i + 1 < gathered.size(); ++i) {
            const double range = rangeAfter(i);
            const double before = i > 0 ? rangeAfter(i - 1) : 0;
            const double after = i + 2 < gathered.size() ? rangeAfter(i + 1) : 0;
            if (range < kStandMetres && range < std::max(before, after) / 2 &&
                (!least || range < rangeAfter(*least))) {
                if (const auto into = sideFor(i)) {
                    least = i;
                    leastInto = into;
                }
            }
        }
        if (!least) {
            break;
        }
        const std::size_t a = *least;
        const std::size_t b = a + 1;
        Gathered& into = gathered[leastInto->into];
        const Gathered& like = leastInto->into < a ? gathered[b] : gathered[a];
        const PredictedTide& top = turns[into.top];
        if (leastInto->turns) {
            if (top.high == (turns[like.top].metres > top.metres)) {
                into.top = like.top;
            }
            into.first = std::min(into.first, gathered[a].first);
            into.last = std::max(into.last, gathered[b].last);
        } else {
            // Where the tide stands, though not a turn of the tide.
            for (std::size_t i = gathered[a].first; i <= gathered[b].last; ++i) {
                slacks.push_back({turns[i].at, turns[i].metres, 0});
            }
        }
        gathered.erase(gathered.begin() + static_cast<std::ptrdiff_t>(a),
                       gathered.begin() + static_cast<std::ptrdiff_t>(b) + 1);
    }
    std::sort(slacks.begin(), slacks.end(),
              [](const Slack& a, const Slack& b) { return a.at < b.at; });
    for (std::size_t k = 0; k < gathered.size(); ++k) {
        const Gathered& g = gathered[k];
        PredictedTide tide = turns[g.top];
        if (tide.at < from || tide.at >= to) {
            continue;
        }
        // Its turns the tables may print: of its kind, near enough its top. The Admiralty's
        // tables print Southampton's first high water, others the higher: both are turns of it.
        for (std::size_t i = g.first; i <= g.last; ++i) {
            const PredictedTide& turn = turns[i];
            if (turn.high == tide.high && std::abs(turn.metres - tide.metres) <= kStandMetres) {
                tide.firstTurn = std::min(tide.firstTurn, turn.at);
                tide.lastTurn = std::max(tide.lastTurn, turn.at);
                tide.lowestMetres = std::min(tide.lowestMetres, turn.metres);
                tide.highestMetres = std::max(tide.highestMetres, turn.metres);
            }
        }
        // And where it stands without turning, short of the tides beside it and nearer its
        // height than theirs, as long as a stand lasts.
        double range = 0;
        for (const std::size_t beside : {k - 1, k + 1}) {
            if (beside < gathered.size()) {
                range = std::max(range, std::abs(turns[gathered[beside].top].metres - tide.metres));
            }
        }
        const double slowest = std::min(kStandMetresPerHour, kStandSharePerHour * range);
        const double before = k > 0 ? turns[gathered[k - 1].last].at : from - kGatherMins;
        const double after =
            k + 1 < gathered.size() ? turns[gathered[k + 1].first].at : to + kGatherMins;
        const auto first =
            std::lower_bound(slacks.begin(), slacks.end(), tide.at - kLongestGatheredMins,
                             [](const Slack& slack, double at) { return slack.at < at; });
        for (auto slack = first;
             slack != slacks.end() && slack->at <= tide.at + kLongestGatheredMins; ++slack) {
            const std::size_t beside = slack->at < tide.at ? k - 1 : k + 1;
            const double besideMetres =
                beside < gathered.size() ? turns[gathered[beside].top].metres : slack->metres;
            if (slack->at > before && slack->at < after && slack->metresPerHour <= slowest &&
                std::abs(slack->metres - tide.metres) <= kStandMetres &&
                std::abs(slack->metres - tide.metres) < std::abs(slack->metres - besideMetres) &&
                std::max(tide.lastTurn, slack->at) - std::min(tide.firstTurn, slack->at) <=
                    kLongestGatheredMins) {
                tide.firstTurn = std::min(tide.firstTurn, slack->at);
                tide.lastTurn = std::max(tide.lastTurn, slack->at);
                tide.lowestMetres = std::min(tide.lowestMetres, slack->metres);
                tide.highestMetres = std::max(tide.highestMetres, slack->metres);
            }
        }
        tides.push_back(tide);
    }
    return tides;
}

} // namespace ebbrane
