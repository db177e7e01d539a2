#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ebbrane {

// Time for the harmonic tide: minutes after 1970-01-01 00:00 UT, with their fractions.
using UnixMinutes = double;

// The nodal corrections worked out from the Moon's node and perigee and the Sun's perigee
// (the IHO's formulas); every other constituent's is a product of these.
// clang-format off
enum class Fundamental {
    Mm, Mf, O1, K1, J1, M1B, M1C, M1, M1A, M2, K2, M3, L2, Gamma2, Alpha2, Delta2, Xi2, Eta2,
};
// clang-format on
std::optional<Fundamental> FundamentalNamed(std::string_view name);

// A fundamental's share of a constituent's correction: its angle u taken `u` times, its
// factor f raised to the power `f`.
struct NodalTerm {
    Fundamental fundamental = Fundamental::M2;
    double u = 0;
    double f = 0;
};

// A constituent of the tide: its speed and the multiples of the astronomical arguments its
// phase at any moment is made of (of T+h-s, s, h, p, -N, p1 and 90 degrees).
struct Constituent {
    std::string name;
    double degreesPerHour = 0;
    std::array<double, 7> doodson{};
    std::vector<NodalTerm> nodal;
};

// One constituent of a port's tide: its amplitude in metres and Greenwich phase in degrees.
struct Wave {
    int constituent = 0; // index into the constituents
    double amplitude = 0;
    double phaseDegrees = 0;
};

// A high or low water predicted. A double high or low water, or a stand with a dip of its own,
// is one tide: the tables print one of its turns, any within kStandMetres of its top (bottom),
// where it stands without turning, or a moment between them, all within five hours. `at` and
// `metres` are its highest (lowest) turn; the span and the heights are of all the turns and
// stands the tables may print, a single turn's its own.
struct PredictedTide {
    UnixMinutes at = 0;
    double metres = 0;
    bool high = false;
    UnixMinutes firstTurn = 0;
    UnixMinutes lastTurn = 0;
    double lowestMetres = 0;
    double highestMetres = 0;
};

// A rise or fall smaller than this is no tide a table prints: a bump of a double tide or a
// stand.
constexpr double kStandMetres = 0.3;
// Where the tide slackens without turning, within kStandMetres of its top (bottom), it stands,
// and a table may print the tide there, when it rises or falls no faster than this, nor than
// kStandSharePerHour of its larger rise or fall beside it an hour: at a river gauge of 0.4 m
// range, 0.03 m an hour is a falling tide, not a stand.
constexpr double kStandMetresPerHour = 0.1;
constexpr double kStandSharePerHour = 0.025;

// The port's harmonic constants, for a span of time: the constituents' amplitudes and phases
// with the nodal corrections of the moment. Worked out once for a day or two, then asked at
// any minute of it.
struct WaveTerm {
    double amplitude = 0; // metres
    double radiansPerMin = 0;
    double phase = 0; // radians at the epoch
};

// The port's tide with the nodal corrections of one moment: close enough for a few days
// either side of it, and quick to ask again and again.
class TideNear {
  public:
    TideNear() = default;
    TideNear(std::vector<WaveTerm> terms, double meanLevel, UnixMinutes epoch)
        : terms_(std::move(terms)), meanLevel_(meanLevel), epoch_(epoch) {}

    double heightAt(UnixMinutes at) const;

  private:
    std::vector<WaveTerm> terms_;
    double meanLevel_ = 0;
    UnixMinutes epoch_ = 0;
};

class HarmonicTide {
  public:
    // meanLevel: mean sea level above chart datum, metres; the waves' constituents index into
    // constituents, which outlive this.
    HarmonicTide(const std::vector<Constituent>& constituents, std::vector<Wave> waves,
                 double meanLevel);

    // The height above chart datum at a moment, metres.
    double heightAt(UnixMinutes at) const;

    // The tide with the corrections of a moment, for the days around it.
    TideNear near(UnixMinutes epoch) const;

    // Every high and low water from `from` to `to`, in time order, to the second, high and
    // low in turn: a double high or low water, or a stand, is one of them.
    std::vector<PredictedTide> tidesBetween(UnixMinutes from, UnixMinutes to) const;

    // Every turn of the rise from `from` to `to`, bumps and all, in time order.
    std::vector<PredictedTide> turnsBetween(UnixMinutes from, UnixMinutes to) const;

  private:
    // Where the tide runs slackest without turning, and how fast it rises or falls there.
    struct Slack {
        UnixMinutes at = 0;
        double metres = 0;
        double metresPerHour = 0;
    };

    // The waves with the corrections of a moment, timed from it.
    std::vector<WaveTerm> termsAt(UnixMinutes epoch) const;

    // turnsBetween, and where the tide slackens to a stand without turning, slower than
    // kStandMetresPerHour, when `slacks` is given.
    std::vector<PredictedTide> searchBetween(UnixMinutes from, UnixMinutes to,
                                             std::vector<Slack>* slacks) const;

    const std::vector<Constituent>* constituents_;
    std::vector<Wave> waves_;
    double meanLevel_;
};

} // namespace ebbrane
