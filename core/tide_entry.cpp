#include "core/tide_entry.h"

#include "core/clock_texts.h"
#include "core/numbers.h"

#include <initializer_list>

namespace ebbrane {
namespace {

std::string& entryText(TideState& state, TimeEntry entry) {
    return state.*entryField(entry);
}

// Reads one time entry into its minute count, normalising the entry in place. A standard-port
// time is a time of day (the tables print midnight as 2400 as often as 0000); a difference
// may be negative and is written with the minus after the digits.
bool readTime(TideState& state, TimeEntry entry, std::int16_t& minutes) {
    const bool standard = entry == TimeEntry::PTimeHW || entry == TimeEntry::PTimeLW;
    std::string& text = entryText(state, entry);
    if (standard && text == "2400") {
        text = "0000";
    }
    state.TimeText = text;
    CheckTime24(state);
    text = state.TimeText;
    if (state.TimeBad == 1 || (standard && state.TimeNeg == -1)) {
        text.clear();
        return false;
    }
    minutes = state.TimeMins;
    return true;
}

struct TimeReading {
    TimeEntry entry;
    std::int16_t TideState::*minutes;
};

// Reads the entries in turn; the first one rejected ends the reading.
RejectedEntry readTimes(TideState& state, std::initializer_list<TimeReading> readings) {
    for (const TimeReading& reading : readings) {
        if (!readTime(state, reading.entry, state.*reading.minutes)) {
            return reading.entry;
        }
    }
    return std::nullopt;
}

constexpr TimeReading kStandardHW{TimeEntry::PTimeHW, &TideState::StdHWMins};
constexpr TimeReading kStandardLW{TimeEntry::PTimeLW, &TideState::StdLWMins};

std::string secondaryTime(TideState& state, std::int16_t minutes) {
    state.TimeMins = WrapIntoDay(minutes);
    RevertTime(state);
    return state.TimeText;
}

} // namespace

std::string TideState::*entryField(TimeEntry entry) {
    switch (entry) {
    case TimeEntry::PTimeLW:
        return &TideState::PTimeLW;
    case TimeEntry::DiffTimeHW:
        return &TideState::DiffTimeHW;
    case TimeEntry::DiffTimeLW:
        return &TideState::DiffTimeLW;
    case TimeEntry::PTimeHW:
        break;
    }
    return &TideState::PTimeHW;
}

void ChooseSecPortYes(TideState& state) {
    state.SecPort = SecPortChoice::Yes;
    state.DifferencesShown = true;
    state.WorkRange.clear();
    state.RangeType = "Sec.";
}

RejectedEntry ChooseSecPortNo(TideState& state) {
    state.SecPort = SecPortChoice::No;
    state.DifferencesShown = false;
    return CalcRange(state);
}

RejectedEntry CalcRange(TideState& state) {
    const bool secondary = state.SecPort == SecPortChoice::Yes;
    if (!secondary) {
        state.WorkRange =
            DecimalText(LenientNumber(state.PHeightHW) - LenientNumber(state.PHeightLW));
        // High water below low water: the range stays on show for the sailor to see.
        if (StrictNumber(state.WorkRange).value_or(0) < 0) {
            return std::nullopt;
        }
        state.RangeType = "Standard";
    }
    if (RejectedEntry rejected = readTimes(state, {kStandardHW, kStandardLW})) {
        return rejected;
    }
    if (secondary) {
        state.PortName = state.SecPortName;
        return CalcDiff(state);
    }
    state.PortName = state.SPortName;
    return std::nullopt;
}

RejectedEntry CalcDiff(TideState& state) {
    if (RejectedEntry rejected =
            readTimes(state, {kStandardHW,
                              kStandardLW,
                              {TimeEntry::DiffTimeHW, &TideState::DiffHWMins},
                              {TimeEntry::DiffTimeLW, &TideState::DiffLWMins}})) {
        return rejected;
    }
    // The sums are kept unwrapped for the curve; only the shown times wrap into the day.
    state.SecHWMins = static_cast<std::int16_t>(state.StdHWMins + state.DiffHWMins);
    state.SecPortTimeHW = secondaryTime(state, state.SecHWMins);
    state.SecLWMins = static_cast<std::int16_t>(state.StdLWMins + state.DiffLWMins);
    state.SecPortTimeLW = secondaryTime(state, state.SecLWMins);

    state.SecPortHeightHW =
        DecimalText(LenientNumber(state.PHeightHW) + LenientNumber(state.DiffHeightHW));
    state.SecPortHeightLW =
        DecimalText(LenientNumber(state.PHeightLW) + LenientNumber(state.DiffHeightLW));
    const std::optional<double> high = StrictNumber(state.SecPortHeightHW);
    const std::optional<double> low = StrictNumber(state.SecPortHeightLW);
    // A height too large to hold leaves no range to draw from.
    state.WorkRange = high && low ? DecimalText(*high - *low) : std::string{};
    state.RangeType = "Secondary";
    state.PortName = state.SecPort == SecPortChoice::Yes ? state.SecPortName : state.SPortName;
    return std::nullopt;
}

} // namespace ebbrane
