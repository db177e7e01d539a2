#include "core/secondary_port_table.h"

#include "core/clock_texts.h"
#include "core/entry_reading.h"
#include "core/numbers.h"
#include "core/secondary_port_figures.h"
#include "core/tide_entry.h"

#include <algorithm>
#include <cmath>

// The secondary port's table as typed: each box read and checked, and the table as a whole.

namespace ebbrane {
namespace {

using namespace port_figures;

enum class FieldKind { TableTime, TimeDifference, Height, HeightDifference, SeasonalChange };

struct FieldInfo {
    const char* name;
    FieldKind kind;
};

// In the order of TableField.
constexpr FieldInfo kFields[kTableFieldCount] = {
    {"Standard port's first HW time", FieldKind::TableTime},
    {"Standard port's second HW time", FieldKind::TableTime},
    {"Standard port's first LW time", FieldKind::TableTime},
    {"Standard port's second LW time", FieldKind::TableTime},
    {"MHWS", FieldKind::Height},
    {"MHWN", FieldKind::Height},
    {"MLWN", FieldKind::Height},
    {"MLWS", FieldKind::Height},
    {"Time difference at the first HW time", FieldKind::TimeDifference},
    {"Time difference at the second HW time", FieldKind::TimeDifference},
    {"Time difference at the first LW time", FieldKind::TimeDifference},
    {"Time difference at the second LW time", FieldKind::TimeDifference},
    {"Height difference at MHWS", FieldKind::HeightDifference},
    {"Height difference at MHWN", FieldKind::HeightDifference},
    {"Height difference at MLWN", FieldKind::HeightDifference},
    {"Height difference at MLWS", FieldKind::HeightDifference},
    {"Seasonal change at the standard port", FieldKind::SeasonalChange},
    {"Seasonal change at the secondary port", FieldKind::SeasonalChange},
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

std::string readerRefusal(FieldKind kind, std::string_view text) {
    switch (kind) {
    case FieldKind::TableTime:
        return EntryRefusal(&TideState::PTimeHW, text);
    case FieldKind::TimeDifference:
        return EntryRefusal(&TideState::DiffTimeHW, text);
    case FieldKind::Height:
        return ReadHeight(text).refusal;
    case FieldKind::HeightDifference:
        return ReadHeightDifference(text).refusal;
    case FieldKind::SeasonalChange:
        return isBlank(text) ? std::string() : ReadHeightDifference(text).refusal;
    }
    return {};
}

// The minutes of a time the tide panel's reader accepts, read by the same ReadTime24.
int minutesOf(std::string_view text) {
    return ReadTime24(text == "2400" ? "0000" : text).mins;
}

// The figure of a box its reader accepts: minutes or metres.
double figureOf(FieldKind kind, std::string_view text) {
    switch (kind) {
    case FieldKind::TableTime:
    case FieldKind::TimeDifference:
        return minutesOf(text);
    case FieldKind::Height:
        return ReadHeight(text).value.value_or(0);
    case FieldKind::HeightDifference:
    case FieldKind::SeasonalChange:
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
        if (sameOrTwelveHoursApart(pair[0], pair[1])) {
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

} // namespace ebbrane
