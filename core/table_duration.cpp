#include "core/table_duration.h"

#include "core/clock_texts.h"
#include "core/tide_curve.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace ebbrane {
namespace {

int floorMod(int a, int b) {
    const int r = a % b;
    return r < 0 ? r + b : r;
}

// Half a cosine from height a to height b: f runs from 0 at a to 1 at b.
double halfCosine(double a, double b, double f) {
    return b + (a - b) * (1 + std::cos(std::numbers::pi * f)) / 2;
}

// A duration as a sailor reads it off the table: "5 h 00 min".
std::string durationText(int minutes) {
    const int mm = minutes % 60;
    return std::to_string(minutes / 60) + " h " + (mm < 10 ? "0" : "") + std::to_string(mm) +
           " min";
}

// Two decimals with a point whatever the locale: the window runs under the sailor's.
std::string metresText(double metres) {
    char buf[32];
    const auto [last, ec] =
        std::to_chars(buf, buf + sizeof buf, metres, std::chars_format::fixed, 2);
    return ec == std::errc{} ? std::string(buf, last) : std::string{};
}

// The table's high and low water as one tide: the curve takes each at its occurrence nearest
// now, which may part a pair across midnight (high water 0600 and low water 1200 seen at
// 19:00 are tomorrow's 0600 and today's 1200); the one the curve is reckoned from stays, and
// the other is taken at its occurrence nearest to it.
struct TidePair {
    int hwMins;
    int lwMins;
};

TidePair tablePair(const TideCurve& curve) {
    if (curve.fromHW) {
        return {curve.hwMins, NearestOccurrence(curve.lwMins, curve.hwMins)};
    }
    return {NearestOccurrence(curve.hwMins, curve.lwMins), curve.lwMins};
}

std::string cautionStart(int duration) {
    return "Caution: high and low water are " + durationText(duration) + " apart in the table; ";
}

} // namespace

int TableDurationMins(const TideCurve& curve) {
    const TidePair pair = tablePair(curve);
    return std::abs(pair.lwMins - pair.hwMins);
}

double DurationHeight(const TideCurve& curve, int minute) {
    const int duration = TableDurationMins(curve);
    if (!curve.drawn || !IsTideDuration(duration)) {
        return std::nan("");
    }
    // Reckoned from whichever of the pair comes first: the half-cycle to the other takes the
    // table's duration, the one back the rest of the 12 h 25 min, and so on either way.
    const TidePair pair = tablePair(curve);
    const bool highFirst = pair.hwMins <= pair.lwMins;
    const int first = highFirst ? pair.hwMins : pair.lwMins;
    const double firstHeight = highFirst ? curve.highHeight : curve.lowHeight;
    const double otherHeight = highFirst ? curve.lowHeight : curve.highHeight;
    const int since = floorMod(curve.startUTMins + minute - first, kTideCycleMins);
    if (since <= duration) {
        return halfCosine(firstHeight, otherHeight, static_cast<double>(since) / duration);
    }
    return halfCosine(otherHeight, firstHeight,
                      static_cast<double>(since - duration) / (kTideCycleMins - duration));
}

std::optional<DurationGap> LargestDurationGap(const TideCurve& curve) {
    if (!curve.drawn || !IsTideDuration(TableDurationMins(curve))) {
        return std::nullopt;
    }
    std::optional<DurationGap> largest;
    for (int minute = 0; minute <= kCurveMinutes; ++minute) {
        const double gap = CurveHeight(curve, minute) - DurationHeight(curve, minute);
        // A height that is not a number leaves nothing to compare; it never wins.
        if (!std::isnan(gap) && (!largest || std::fabs(gap) > std::fabs(largest->metres))) {
            largest = DurationGap{minute, gap};
        }
    }
    return largest;
}

std::string DurationCaution(const TideCurve& curve) {
    if (!curve.drawn) {
        return {};
    }
    const int duration = TableDurationMins(curve);
    if (!IsTideDuration(duration)) {
        return cautionStart(duration) + "check the times.";
    }
    const std::optional<DurationGap> gap = LargestDurationGap(curve);
    if (!gap || std::fabs(gap->metres) < kCautionMetres) {
        return {};
    }
    return cautionStart(duration) + "the curve assumes " + std::string(kCurveHalfCycleText) +
           " and may show up to " + metresText(std::fabs(gap->metres)) + " m too " +
           (gap->metres > 0 ? "much" : "little") + " water near " +
           HoursMinutesText(CurveBoatMins(curve, gap->minute)) + ".";
}

} // namespace ebbrane
