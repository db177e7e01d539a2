#include "core/secondary_port_table.h"

#include "core/clock_texts.h"
#include "core/numbers.h"
#include "core/secondary_port_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Today's differences worked out from a secondary port's table, with the working to check.

namespace ebbrane {
namespace {

using namespace port_figures;

// The working is written as a sailor writes it: times as HHMM, a true minus sign.
const std::string kMinus = "\u2212";

std::string signedHHMM(long long minutes, const std::string& minus) {
    if (minutes == 0) {
        return "0000";
    }
    return (minutes < 0 ? minus : "+") + hhmm(minutes < 0 ? -minutes : minutes);
}

// Whole hundredths as "0.42" or "1.40".
std::string fractionText(int hundredths) {
    char text[32];
    const long long size = hundredths < 0 ? -static_cast<long long>(hundredths) : hundredths;
    std::snprintf(text, sizeof text, "%lld.%02lld", size / 100, size % 100);
    return (hundredths < 0 ? kMinus : "") + text;
}

// Millimetres as metres to the centimetre, or to the millimetre where the table gives one.
std::string metresText(double mm) {
    const double size = std::fabs(mm);
    return MetresText(size / 1000, std::fmod(size, 10.0) == 0 ? 2 : 3);
}

std::string heightText(double mm) {
    return (mm < 0 ? kMinus : "") + metresText(mm);
}

std::string differenceText(double mm, const std::string& minus = kMinus) {
    if (mm == 0) {
        return metresText(mm);
    }
    return (mm < 0 ? minus : "+") + metresText(mm);
}

bool isHalf(double value) {
    return value - std::floor(value) == 0.5;
}

std::string halvesNote(bool half) {
    return half ? " (halves round to even)" : "";
}

// The difference for the standard port's event time: on the line between the two tabulated
// times either side of it, the day going round through midnight.
int interpolateTime(const char* tide, int at, const std::array<int, 2>& times,
                    const std::array<int, 2>& differences, std::vector<std::string>& working) {
    struct Point {
        int time;
        int difference;
    };
    std::array<Point, 4> points{{
        {WrapIntoDay(times[0]), differences[0]},
        {WrapIntoDay(times[1]), differences[1]},
        {WrapIntoDay(WrapIntoDay(times[0]) + 720), differences[0]},
        {WrapIntoDay(WrapIntoDay(times[1]) + 720), differences[1]},
    }};
    std::sort(points.begin(), points.end(),
              [](const Point& a, const Point& b) { return a.time < b.time; });
    // Before the first of the day, the event follows the last of the day before.
    std::size_t from = points.size() - 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].time <= at) {
            from = i;
        }
    }
    const Point start = points[from];
    const Point end = points[(from + 1) % points.size()];
    const std::string line = std::string(tide) + " time: " + hhmm(at);
    const int into = WrapIntoDay(at - start.time);
    if (into == 0) {
        working.push_back(line + " falls on the table's " + hhmm(start.time) + ": " +
                          signedHHMM(start.difference, kMinus));
        return start.difference;
    }
    const double hundredths = 100.0 * into / WrapIntoDay(end.time - start.time);
    const int fraction = RoundToInt<int>(hundredths);
    const double d1 = start.difference;
    const double d2 = end.difference;
    const double minutes = (d1 * 100 + fraction * (d2 - d1)) / 100;
    const int result = RoundToInt<int>(minutes);
    working.push_back(line + " lies " + fractionText(fraction) + " of the way from " +
                      hhmm(start.time) + " to " + hhmm(end.time) + ": " +
                      signedHHMM(start.difference, kMinus) + " + " + fractionText(fraction) +
                      " \u00D7 (" + signedHHMM(end.difference, kMinus) + " " + kMinus + " " +
                      signedHHMM(start.difference, kMinus) + ") = " + signedHHMM(result, kMinus) +
                      halvesNote(isHalf(hundredths) || isHalf(minutes)));
    return result;
}

// One end of the line a height difference is read from: a mean height and the difference
// the table gives at it.
struct HeightPoint {
    const char* name;
    double heightMm;
    double differenceMm;
};

// The difference for the standard port's event height, in centimetres: on the line from
// neaps to springs, extended beyond either.
int interpolateHeight(const char* tide, double atMm, const HeightPoint& neaps,
                      const HeightPoint& springs, std::vector<std::string>& working) {
    const double hundredths = 100.0 * (atMm - neaps.heightMm) / (springs.heightMm - neaps.heightMm);
    const int fraction = RoundToInt<int>(hundredths);
    const double cm =
        (neaps.differenceMm * 100 + fraction * (springs.differenceMm - neaps.differenceMm)) / 1000;
    const int result = RoundToInt<int>(cm);
    std::string line = std::string(tide) + " height: " + heightText(atMm) + " m ";
    if (hundredths == 0 || hundredths == 100) {
        const HeightPoint& on = hundredths == 0 ? neaps : springs;
        working.push_back(line + "is " + on.name + ": " + differenceText(result * 10.0) +
                          halvesNote(isHalf(cm)));
        return result;
    }
    const char* beyond = hundredths > 100 ? "beyond springs, "
                         : hundredths < 0 ? "beyond neaps, "
                                          : "";
    line += std::string("lies ") + beyond + fractionText(fraction) + " of the way from " +
            neaps.name + " " + heightText(neaps.heightMm) + " to " + springs.name + " " +
            heightText(springs.heightMm) + (*beyond != '\0' ? " on the line extended" : "") + ": " +
            differenceText(neaps.differenceMm) + " + " + fractionText(fraction) + " \u00D7 (" +
            differenceText(springs.differenceMm) + " " + kMinus + " " +
            differenceText(neaps.differenceMm) + ") = " + differenceText(result * 10.0) +
            halvesNote(isHalf(hundredths) || isHalf(cm));
    working.push_back(line);
    return result;
}

// The seasonal changes added to a height difference already written to the centimetre.
int addSeasonal(const char* tide, int cm, double reversedMm, double secondaryMm,
                std::vector<std::string>& working) {
    std::string line =
        std::string(tide) + " height with the seasonal changes: " + differenceText(cm * 10.0);
    for (const double term : {reversedMm, secondaryMm}) {
        line += (term < 0 ? " " + kMinus + " " : std::string(" + ")) + metresText(term);
    }
    const double sum = (cm * 10.0 + reversedMm + secondaryMm) / 10;
    const int result = RoundToInt<int>(sum);
    working.push_back(line + " = " + differenceText(result * 10.0) + halvesNote(isHalf(sum)));
    return result;
}

} // namespace

PortDifferences WorkOutDifferences(const SecondaryPortTable& table, const StandardTide& tide) {
    PortDifferences result;
    result.refusals = TableRefusals(table);
    if (!result.refusals.empty()) {
        return result;
    }
    std::vector<std::string>& working = result.working;
    const int hwAt = WrapIntoDay(tide.hwMins);
    const int lwAt = WrapIntoDay(tide.lwMins);
    working.push_back("Standard port: HW " + hhmm(hwAt) + " " +
                      heightText(millimetres(tide.hwHeight)) + " m, LW " + hhmm(lwAt) + " " +
                      heightText(millimetres(tide.lwHeight)) + " m");
    result.hwTimeMins =
        interpolateTime("HW", hwAt, table.hwTimes, table.hwTimeDifferences, working);
    result.lwTimeMins =
        interpolateTime("LW", lwAt, table.lwTimes, table.lwTimeDifferences, working);
    result.hwHeightCm = interpolateHeight(
        "HW", millimetres(tide.hwHeight),
        {"MHWN", millimetres(table.mhwn), millimetres(table.hwHeightDifferenceNeaps)},
        {"MHWS", millimetres(table.mhws), millimetres(table.hwHeightDifferenceSprings)}, working);
    result.lwHeightCm = interpolateHeight(
        "LW", millimetres(tide.lwHeight),
        {"MLWN", millimetres(table.mlwn), millimetres(table.lwHeightDifferenceNeaps)},
        {"MLWS", millimetres(table.mlws), millimetres(table.lwHeightDifferenceSprings)}, working);

    if (table.seasonalStandard != 0 || table.seasonalSecondary != 0) {
        const double standard = millimetres(table.seasonalStandard);
        const double secondary = millimetres(table.seasonalSecondary);
        working.push_back("Seasonal changes in mean level: the standard port's " +
                          differenceText(standard) + " with its sign reversed, " +
                          differenceText(-standard) + ", and the secondary port's " +
                          differenceText(secondary) + ", added to each height difference");
        result.hwHeightCm = addSeasonal("HW", result.hwHeightCm, -standard, secondary, working);
        result.lwHeightCm = addSeasonal("LW", result.lwHeightCm, -standard, secondary, working);
    }
    working.push_back("For the tide panel: HW " + signedHHMM(result.hwTimeMins, kMinus) + " and " +
                      differenceText(result.hwHeightCm * 10.0) + " m, LW " +
                      signedHHMM(result.lwTimeMins, kMinus) + " and " +
                      differenceText(result.lwHeightCm * 10.0) + " m");
    return result;
}

std::string TimeDifferenceText(int minutes) {
    return signedHHMM(minutes, "-");
}

std::string HeightDifferenceText(int centimetres) {
    return differenceText(centimetres * 10.0, "-");
}

} // namespace ebbrane
