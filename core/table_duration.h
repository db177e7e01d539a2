#pragma once

#include "core/tide_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace ebbrane {

// The shown curve turns at half a radian an hour, so it takes π / 0.5 hours, 6 h 17 min, from
// high to low water, whatever the table says.
constexpr std::string_view kCurveHalfCycleText = "6 h 17 min";

// High to high water of a semidiurnal tide, 12 h 25 min: the half-cycle from the table's pair
// and the one after it share it between them.
constexpr int kTideCycleMins = 745;

// A high and low water this far apart, both ends included, can be a tide; closer or further
// apart the sailor has probably typed a wrong time.
constexpr int kShortestTideMins = 180;
constexpr int kLongestTideMins = 540;

// The gap between the two curves worth a caution.
constexpr double kCautionMetres = 0.10;

// Minutes between the curve's high and low water as the table gives them.
int TableDurationMins(const TideCurve& curve);

// Whether a high and low water that many minutes apart can be a tide (3 h to 9 h).
constexpr bool IsTideDuration(int minutes) {
    return minutes >= kShortestTideMins && minutes <= kLongestTideMins;
}

// The height in metres at a minute of the curve by the table's own duration: a half cosine
// from the high to the low water over the minutes between them, and beyond them half-cycles
// of 12 h 25 min less that and of that in turn. NaN without a curve or when the table's pair
// is no tide.
double DurationHeight(const TideCurve& curve, int minute);

// The minute of the curve where the shown curve stands furthest from the one by the table's
// duration, and by how much: positive where the shown curve is higher.
struct DurationGap {
    int minute;
    double metres;
};

// The earliest such minute when two are as far apart; nothing without a curve, when the
// table's pair is no tide, or when the heights leave nothing to compare.
std::optional<DurationGap> LargestDurationGap(const TideCurve& curve);

// A line warning the sailor when the table's duration makes the shown curve wrong by
// kCautionMetres or more somewhere, or when its high and low water cannot be one tide;
// empty otherwise.
std::string DurationCaution(const TideCurve& curve);

} // namespace ebbrane
