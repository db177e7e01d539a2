/*
 * Turns a moment into one amplitude, speed and phase for each wave of a tide.
 * HarmonicTide::termsAt reckons the astronomical angles once through astroAt, then weighs them by
 * each constituent's multipliers. The slow swing of the Moon's orbit comes in through
 * correctionOf, whose results are kept for the length of one call, since several waves can lean on
 * the same fundamental. Angles and corrections stay in degrees until the terms are written in
 * radians and minutes. FundamentalNamed stands apart and turns a written name into the key those
 * corrections are chosen by.
 */
#include "core/harmonic_tide.h"

#include "core/day_length.h"
#include "core/harmonic_tide_units.h"

#include <cmath>
#include <numbers>

// The astronomical arguments and nodal corrections of a moment, and the port's waves with them.

namespace ebbrane {
namespace {

using harmonic_units::kRadians;

// Coefficients run from the constant upwards: {a, b, c} gives a + b*t + c*t*t.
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
    // fmod keeps the sign of its argument, so -77 stays -77 and needs the full turn added to
    // become 283.
    return d < 0 ? d + 360 : d;
}

// The astronomical arguments of a moment, degrees: the Moon's mean longitude s, the Sun's h,
// the Moon's perigee p, its node N, the Sun's perigee p1, and the mean Sun's hour angle with
// h - s, after Meeus's polynomials in Julian centuries from J2000.
struct Astro {
    double s, h, p, n, p1, tau;
};

Astro astroAt(UnixMinutes at) {
    // 2440587.5 is the Julian day of the Unix epoch; at 0 this makes t = -10957.5 / 36525 = -0.3
    // centuries.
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
    // A Julian day begins at noon, so its fraction is 0 at noon and 0.5 at midnight, which gives
    // the 180 degrees wanted there.
    const double hourAngle = (julianDay - std::floor(julianDay)) * 360;
    a.tau = hourAngle + a.h - a.s;
    return a;
}

// A factor on the amplitude and a shift of the phase; the defaults leave a wave as it is.
struct Correction {
    double f = 1;
    double u = 0; // degrees
};

// For corrections given as f sin u and f cos u: the length is f and the direction u. Delta2 with n
// at 90 degrees has 0.477 and 1, so f is about 1.108 and u about 25.5 degrees.
Correction fromSinCos(double fSinU, double fCosU) {
    return {std::hypot(fSinU, fCosU), std::atan2(fSinU, fCosU) / kRadians};
}

Correction correctionOf(Fundamental fundamental, const Astro& a) {
    // Only the angles put into sin and cos become radians; the series for u below give degrees.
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
        // Both parts are one and a half times M2's: f as a power, u as a multiple (1.5 * -2.14 =
        // -3.21).
        return {std::pow(correctionOf(Fundamental::M2, a).f, 1.5), -3.21 * sin(n)};
    case Fundamental::M1B:
        return fromSinCos(2.783 * sin(2 * p) + 0.558 * sin(2 * p - n) + 0.184 * sin(n),
                          1 + 2.783 * cos(2 * p) + 0.558 * cos(2 * p - n) + 0.184 * cos(n));
    case Fundamental::M1C:
    case Fundamental::M1:
        // This f strays far from 1: with n at 0 it is 2.4 when p is 0, and 1.2 with u at 90
        // degrees when p is 90.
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

} // namespace

// The match is exact, case included: "M2" is found, "m2" gives nullopt.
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

std::vector<WaveTerm> HarmonicTide::termsAt(UnixMinutes epoch) const {
    const Astro a = astroAt(epoch);
    // The order must be that of the doodson multipliers. The node enters with its sign turned, and
    // the constant 90 lets a constituent add quarter turns.
    const std::array<double, 7> arguments{a.tau, a.s, a.h, a.p, -a.n, a.p1, 90};
    // Indexed by the enumerator's value, so each Fundamental must stay below 18; a new one needs a
    // longer array.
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
            // The exponent for f and the multiplier for u are separate. With M2 at f 1.0005 and u
            // -2.14, a term of 2 and 2 gives about 1.001 and -4.28 degrees.
            f *= std::pow(kept->f, term.f);
            u += term.u * kept->u;
        }
        // The phase is the one at epoch, so time runs in minutes from there: 30 degrees an hour
        // becomes half a degree a minute, in radians. remainder folds the phase to within half a
        // turn of zero, 350 degrees becoming -10.
        terms.push_back(
            {wave.amplitude * f, c.degreesPerHour * kRadians / 60,
             std::remainder((v0 + u - wave.phaseDegrees) * kRadians, 2 * std::numbers::pi)});
    }
    return terms;
}

} // namespace ebbrane
