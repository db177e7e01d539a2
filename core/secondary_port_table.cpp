#include "core/secondary_port_table.h"

#include "core/clock_texts.h"
#include "core/entry_reading.h"
#include "core/numbers.h"
#include "core/tide_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ebbrane {
namespace {

enum class Kind { TableTime, TimeDifference, Height, HeightDifference, SeasonalChange };

struct FieldInfo {
    const char* name;
    Kind kind;
};

// In the order of TableField.
constexpr FieldInfo kFields[kTableFieldCount] = {
    {"Standard port's first HW time", Kind::TableTime},
    {"Standard port's second HW time", Kind::TableTime},
    {"Standard port's first LW time", Kind::TableTime},
    {"Standard port's second LW time", Kind::TableTime},
    {"MHWS", Kind::Height},
    {"MHWN", Kind::Height},
    {"MLWN", Kind::Height},
    {"MLWS", Kind::Height},
    {"Time difference at the first HW time", Kind::TimeDifference},
    {"Time difference at the second HW time", Kind::TimeDifference},
    {"Time difference at the first LW time", Kind::TimeDifference},
    {"Time difference at the second LW time", Kind::TimeDifference},
    {"Height difference at MHWS", Kind::HeightDifference},
    {"Height difference at MHWN", Kind::HeightDifference},
    {"Height difference at MLWN", Kind::HeightDifference},
    {"Height difference at MLWS", Kind::HeightDifference},
    {"Seasonal change at the standard port", Kind::SeasonalChange},
    {"Seasonal change at the secondary port", Kind::SeasonalChange},
};

const FieldInfo& infoOf(TableField field) {
    return kFields[static_cast<std::size_t>(field)];
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// A reader's message after the name of what it reads: "MHWS: type the height…".
std::string after(std::string_view name, std::string message) {
    if (message.size() > 1 && message[0] >= 'A' && message[0] <= 'Z' && message[1] >= 'a' &&
        message[1] <= 'z') {
        message[0] = static_cast<char>(message[0] - 'A' + 'a');
    }
    return std::string(name) + ": " + message;
}

std::string readerRefusal(Kind kind, std::string_view text) {
    switch (kind) {
    case Kind::TableTime:
        return EntryRefusal(&TideState::PTimeHW, text);
    case Kind::TimeDifference:
        return EntryRefusal(&TideState::DiffTimeHW, text);
    case Kind::Height:
        return ReadHeight(text).refusal;
    case Kind::HeightDifference:
        return ReadHeightDifference(text).refusal;
    case Kind::SeasonalChange:
        return isBlank(text) ? std::string() : ReadHeightDifference(text).refusal;
    }
    return {};
}

// The minutes of a time the tide panel's reader accepts, read by the same CheckTime24.
int minutesOf(std::string_view text) {
    TideState scratch;
    scratch.TimeText = text == "2400" ? "0000" : std::string(text);
    CheckTime24(scratch);
    return scratch.TimeMins;
}

// The figure of a box its reader accepts: minutes or metres.
double figureOf(Kind kind, std::string_view text) {
    switch (kind) {
    case Kind::TableTime:
    case Kind::TimeDifference:
        return minutesOf(text);
    case Kind::Height:
        return ReadHeight(text).value.value_or(0);
    case Kind::HeightDifference:
    case Kind::SeasonalChange:
        return isBlank(text) ? 0 : ReadHeightDifference(text).value.value_or(0);
    }
    return 0;
}

void store(SecondaryPortTable& table, TableField field, double figure) {
    const auto minutes = static_cast<int>(figure);
    switch (field) {
    case TableField::HWTime1:
        table.hwTimes[0] = minutes;
        break;
    case TableField::HWTime2:
        table.hwTimes[1] = minutes;
        break;
    case TableField::LWTime1:
        table.lwTimes[0] = minutes;
        break;
    case TableField::LWTime2:
        table.lwTimes[1] = minutes;
        break;
    case TableField::MHWS:
        table.mhws = figure;
        break;
    case TableField::MHWN:
        table.mhwn = figure;
        break;
    case TableField::MLWN:
        table.mlwn = figure;
        break;
    case TableField::MLWS:
        table.mlws = figure;
        break;
    case TableField::DiffTimeHW1:
        table.hwTimeDifferences[0] = minutes;
        break;
    case TableField::DiffTimeHW2:
        table.hwTimeDifferences[1] = minutes;
        break;
    case TableField::DiffTimeLW1:
        table.lwTimeDifferences[0] = minutes;
        break;
    case TableField::DiffTimeLW2:
        table.lwTimeDifferences[1] = minutes;
        break;
    case TableField::DiffHeightMHWS:
        table.hwHeightDifferenceSprings = figure;
        break;
    case TableField::DiffHeightMHWN:
        table.hwHeightDifferenceNeaps = figure;
        break;
    case TableField::DiffHeightMLWN:
        table.lwHeightDifferenceNeaps = figure;
        break;
    case TableField::DiffHeightMLWS:
        table.lwHeightDifferenceSprings = figure;
        break;
    case TableField::SeasonalStandard:
        table.seasonalStandard = figure;
        break;
    case TableField::SeasonalSecondary:
        table.seasonalSecondary = figure;
        break;
    }
}

// The working is written as a sailor writes it: times as HHMM, a true minus sign.
const std::string kMinus = "\u2212";

std::string hhmm(long long minutes) {
    char text[48];
    std::snprintf(text, sizeof text, "%02lld%02lld", minutes / 60, minutes % 60);
    return text;
}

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
    const int places = std::fmod(size, 10.0) == 0 ? 2 : 3;
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", places, size / 1000);
    return text;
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

// Metres as whole millimetres: the figures the working computes with are whole numbers, so
// that a half is exactly a half and rounds as said.
double millimetres(double metres) {
    return std::nearbyint(metres * 1000);
}

bool isHalf(double value) {
    return value - std::floor(value) == 0.5;
}

std::string halvesNote(bool half) {
    return half ? " (halves round to even)" : "";
}

bool sameTide(int first, int second) {
    return (static_cast<long long>(first) - second) % 720 == 0;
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

std::string_view TableFieldName(TableField field) {
    return infoOf(field).name;
}

std::string TableEntryRefusal(TableField field, std::string_view text) {
    const FieldInfo& info = infoOf(field);
    std::string refusal = readerRefusal(info.kind, text);
    return refusal.empty() ? refusal : after(info.name, std::move(refusal));
}

std::string TwelveHoursLater(std::string_view time) {
    if (!EntryRefusal(&TideState::PTimeHW, time).empty()) {
        return {};
    }
    return hhmm(WrapIntoDay(minutesOf(time) + 720));
}

TableReading ReadSecondaryPortTable(const TableTexts& texts) {
    TableReading reading;
    SecondaryPortTable table;
    for (std::size_t i = 0; i < kTableFieldCount; ++i) {
        const auto field = static_cast<TableField>(i);
        if (std::string refusal = TableEntryRefusal(field, texts[i]); !refusal.empty()) {
            reading.refusals.push_back({field, std::move(refusal)});
        } else {
            store(table, field, figureOf(infoOf(field).kind, texts[i]));
        }
    }
    if (reading.refusals.empty()) {
        reading.refusals = TableRefusals(table);
    }
    if (reading.refusals.empty()) {
        reading.table = table;
    }
    return reading;
}

std::vector<TableRefusal> TableRefusals(const SecondaryPortTable& table) {
    std::vector<TableRefusal> refusals;
    // Each time stands also for twelve hours later: two a multiple of twelve hours apart are
    // one time, and leave nothing to interpolate between.
    const auto times = [&](const std::array<int, 2>& pair, TableField second, const char* tide,
                           const char* example) {
        if (sameTide(pair[0], pair[1])) {
            const std::string first = hhmm(WrapIntoDay(pair[0]));
            const std::string again = hhmm(WrapIntoDay(pair[1]));
            refusals.push_back(
                {second, std::string(TableFieldName(second)) + ": " + again + " is the first, " +
                             first + (first == again ? ", again" : ", twelve hours later") +
                             ": each time stands also for twelve hours later, so the table's two " +
                             tide + " times are less than twelve hours apart, e.g. " + example});
        }
    };
    times(table.hwTimes, TableField::HWTime2, "HW", "0000 and 0600");
    times(table.lwTimes, TableField::LWTime2, "LW", "0500 and 1100");

    const auto above = [&](TableField field, const char* high, double highMetres, const char* low,
                           double lowMetres, const char* why) {
        // Compared as the working reckons them, to the millimetre.
        if (!(millimetres(highMetres) > millimetres(lowMetres))) {
            refusals.push_back({field, std::string(high) + ", " + DecimalText(highMetres) +
                                           " m, is not above " + low + ", " +
                                           DecimalText(lowMetres) + " m: " + why});
        }
    };
    above(TableField::MHWS, "MHWS", table.mhws, "MHWN", table.mhwn,
          "spring tides rise higher than neaps");
    above(TableField::MHWN, "MHWN", table.mhwn, "MLWN", table.mlwn,
          "high water stands above low water");
    above(TableField::MLWS, "MLWN", table.mlwn, "MLWS", table.mlws,
          "spring tides fall lower than neaps");
    return refusals;
}

StandardTideReading ReadStandardTide(std::string_view timeHW, std::string_view heightHW,
                                     std::string_view timeLW, std::string_view heightLW) {
    // In the order the tide panel's calculator reads them, and with its messages.
    const struct {
        const char* name;
        std::string refusal;
    } entries[] = {
        {"High water time on the tide panel", EntryRefusal(&TideState::PTimeHW, timeHW)},
        {"Low water time on the tide panel", EntryRefusal(&TideState::PTimeLW, timeLW)},
        {"High water height on the tide panel", ReadHeight(heightHW).refusal},
        {"Low water height on the tide panel", ReadHeight(heightLW).refusal},
    };
    for (const auto& entry : entries) {
        if (!entry.refusal.empty()) {
            return {std::nullopt, after(entry.name, entry.refusal)};
        }
    }
    const StandardTide tide{minutesOf(timeHW), *ReadHeight(heightHW).value, minutesOf(timeLW),
                            *ReadHeight(heightLW).value};
    if (!(tide.hwHeight > tide.lwHeight)) {
        return {std::nullopt, "High water must be higher than low water on the tide panel"};
    }
    return {tide, {}};
}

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
