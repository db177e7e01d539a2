#include "core/tide_entry.h"

#include "core/clock_texts.h"
#include "core/entry_reading.h"
#include "core/numbers.h"
#include "core/port_curve.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>

namespace ebbrane {
namespace {

struct TimeReading {
    std::string TideState::*box;
    std::int16_t TideState::*minutes;
    bool difference;
};

constexpr TimeReading kStandardHW{&TideState::PTimeHW, &TideState::StdHWMins, false};
constexpr TimeReading kStandardLW{&TideState::PTimeLW, &TideState::StdLWMins, false};
constexpr TimeReading kDifferenceHW{&TideState::DiffTimeHW, &TideState::DiffHWMins, true};
constexpr TimeReading kDifferenceLW{&TideState::DiffTimeLW, &TideState::DiffLWMins, true};

// Reads one time entry into its minute count, normalising the entry in place. A standard-port
// time is a time of day (the tables print midnight as 2400 as often as 0000); a difference
// may be negative and is written with the minus after the digits. A box without a figure in
// it is no time at all, not midnight.
// Why a box's text is no time, or none with its minutes read; the text is normalised in
// place, and emptied when refused.
std::optional<std::string> readTimeText(std::string& text, bool difference, std::int16_t& mins) {
    const std::string typed = text;
    const auto refuse = [&](std::string message) {
        text.clear();
        return std::optional(std::move(message));
    };
    if (typed.find_first_of("0123456789") == std::string::npos) {
        return refuse(TimeRefusal(typed));
    }
    const Time24 time = ReadTime24(!difference && text == "2400" ? "0000" : text);
    text = time.text;
    if (time.bad || (!difference && time.negative)) {
        return refuse(TimeRefusal(typed));
    }
    if (difference && std::abs(time.mins) > kLargestTimeDifference) {
        return refuse(DifferenceTooLarge(typed));
    }
    mins = time.mins;
    return std::nullopt;
}

RejectedEntry readTime(TideState& state, const TimeReading& reading) {
    if (std::optional<std::string> refusal =
            readTimeText(state.*reading.box, reading.difference, state.*reading.minutes)) {
        return Refusal{reading.box, std::move(*refusal)};
    }
    return std::nullopt;
}

// Reads the entries in turn; the first one refused ends the reading.
RejectedEntry readTimes(TideState& state, std::initializer_list<TimeReading> readings) {
    for (const TimeReading& reading : readings) {
        if (RejectedEntry refused = readTime(state, reading)) {
            return refused;
        }
    }
    return std::nullopt;
}

RejectedEntry readMetres(const TideState& state, std::string TideState::*box,
                         Reading (*read)(std::string_view), double& value) {
    const Reading reading = read(state.*box);
    if (!reading.value) {
        return Refusal{box, reading.refusal};
    }
    value = *reading.value;
    return std::nullopt;
}

// The standard port's heights, high water above low water.
RejectedEntry readStandardHeights(const TideState& state, double& high, double& low) {
    if (RejectedEntry refused = readMetres(state, &TideState::PHeightHW, ReadHeight, high)) {
        return refused;
    }
    if (RejectedEntry refused = readMetres(state, &TideState::PHeightLW, ReadHeight, low)) {
        return refused;
    }
    if (!(high > low)) {
        return Refusal{&TideState::PHeightHW, "High water must be higher than low water"};
    }
    return std::nullopt;
}

std::array<std::string, 4> standardTide(const TideState& state) {
    return {state.PTimeHW, state.PHeightHW, state.PTimeLW, state.PHeightLW};
}

std::array<std::string, 4> differences(const TideState& state) {
    return {state.DiffTimeHW, state.DiffHeightHW, state.DiffTimeLW, state.DiffHeightLW};
}

// The high and low water the curve runs between, and the differences that took them there
// from the standard port's (none for the standard port's own curve).
struct CurveEntries {
    std::int16_t hwMins;
    std::int16_t lwMins;
    double high;
    double low;
    std::int16_t hwDifferenceMins = 0;
    std::int16_t lwDifferenceMins = 0;
    double hwDifferenceMetres = 0;
    double lwDifferenceMetres = 0;
};

// Accepts the tide the curve is drawn from, when its high and low water can be one rise or
// fall; the range as shown, so that the curve falls by just the range the sailor reads.
RejectedEntry accept(TideState& state, const CurveEntries& entries,
                     std::string TideState::*timeBox) {
    const int duration = PairDurationMins(entries.hwMins, entries.lwMins);
    if (!IsPortTideDuration(state.SPortName, state.BoatDate, duration)) {
        state.WorkRange.clear();
        return Refusal{timeBox, "High and low water are " + DurationText(duration) +
                                    " apart: a tide rises or falls in 3 to 9 hours; check the "
                                    "times"};
    }
    state.Tide = {
        true,
        entries.hwMins,
        entries.lwMins,
        entries.high,
        entries.low,
        StrictNumber(DecimalText(entries.high - entries.low)).value_or(entries.high - entries.low),
        entries.hwDifferenceMins,
        entries.lwDifferenceMins,
        entries.hwDifferenceMetres,
        entries.lwDifferenceMetres,
        {},
        TideEntries{state.SPortName, state.SecPortName, state.SecPort, standardTide(state),
                    differences(state)}};
    return std::nullopt;
}

constexpr TimeReading kTimeReadings[] = {kStandardHW, kStandardLW, kDifferenceHW, kDifferenceLW};

// Differences interpolated for one tide are wrong for the next: a spring tide's height
// difference is not a neap's.
RejectedEntry workedForAnotherTide(const TideState& state) {
    if (!state.Worked || differences(state) != state.Worked->differences ||
        standardTide(state) == state.Worked->tide) {
        return std::nullopt;
    }
    const auto& [hwTime, hwHeight, lwTime, lwHeight] = state.Worked->tide;
    return Refusal{&TideState::DiffTimeHW,
                   "These differences were worked out from the port's table for high water " +
                       hwTime + " " + hwHeight + " m and low water " + lwTime + " " + lwHeight +
                       " m: work them out again for this tide"};
}

} // namespace

bool EntriesUnchanged(const TideState& state) {
    const TideEntries& read = state.Tide.entries;
    return state.Tide.given && read.portName == state.SPortName &&
           read.secPortName == state.SecPortName && read.secPort == state.SecPort &&
           read.tide == standardTide(state) && read.differences == differences(state);
}

Reading ReadTideTime(std::string_view text) {
    std::string typed(text);
    std::int16_t mins = 0;
    if (std::optional<std::string> refusal = readTimeText(typed, false, mins)) {
        return {std::nullopt, std::move(*refusal)};
    }
    return {mins, {}};
}

std::string EntryRefusal(std::string TideState::*box, std::string_view text) {
    for (const TimeReading& reading : kTimeReadings) {
        if (reading.box == box) {
            std::string typed(text);
            std::int16_t mins = 0;
            return readTimeText(typed, reading.difference, mins).value_or(std::string{});
        }
    }
    if (box == &TideState::PHeightHW || box == &TideState::PHeightLW) {
        return ReadHeight(text).refusal;
    }
    if (box == &TideState::DiffHeightHW || box == &TideState::DiffHeightLW) {
        return ReadHeightDifference(text).refusal;
    }
    return {};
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
    state.Tide = {};
    const bool secondary = state.SecPort == SecPortChoice::Yes;
    double high = 0;
    double low = 0;
    if (!secondary) {
        state.WorkRange.clear();
        if (RejectedEntry refused = readStandardHeights(state, high, low)) {
            return refused;
        }
        state.WorkRange = DecimalText(high - low);
        state.RangeType = "Standard";
    }
    if (RejectedEntry refused = readTimes(state, {kStandardHW, kStandardLW})) {
        state.WorkRange.clear(); // a range on show is the range of a tide taken
        return refused;
    }
    if (secondary) {
        state.PortName = state.SecPortName;
        return CalcDiff(state);
    }
    state.PortName = state.SPortName;
    return accept(state, {state.StdHWMins, state.StdLWMins, high, low}, &TideState::PTimeLW);
}

RejectedEntry CalcDiff(TideState& state) {
    state.Tide = {};
    // What this calculation shows comes from the entries it reads now, or is not shown.
    for (std::string* shown : {&state.SecPortTimeHW, &state.SecPortTimeLW, &state.SecPortHeightHW,
                               &state.SecPortHeightLW, &state.WorkRange}) {
        shown->clear();
    }
    if (RejectedEntry refused = workedForAnotherTide(state)) {
        return refused;
    }
    if (RejectedEntry refused = readTimes(state, {kStandardHW, kStandardLW})) {
        return refused;
    }
    // A secondary port chosen and none of its differences typed: it is the port that is
    // missing, not a time.
    if (state.SecPort == SecPortChoice::Yes &&
        std::ranges::all_of(differences(state), [](const std::string& box) {
            return box.find_first_not_of(" \t") == std::string::npos;
        })) {
        return Refusal{&TideState::DiffTimeHW, "Type a secondary port's differences, or choose No"};
    }
    if (RejectedEntry refused = readTimes(state, {kDifferenceHW, kDifferenceLW})) {
        return refused;
    }
    double high = 0;
    double low = 0;
    double highDifference = 0;
    double lowDifference = 0;
    if (RejectedEntry refused = readStandardHeights(state, high, low)) {
        return refused;
    }
    if (RejectedEntry refused =
            readMetres(state, &TideState::DiffHeightHW, ReadHeightDifference, highDifference)) {
        return refused;
    }
    if (RejectedEntry refused =
            readMetres(state, &TideState::DiffHeightLW, ReadHeightDifference, lowDifference)) {
        return refused;
    }
    const double secondaryHigh = StrictNumber(DecimalText(high + highDifference)).value_or(0);
    const double secondaryLow = StrictNumber(DecimalText(low + lowDifference)).value_or(0);
    if (!(secondaryHigh > secondaryLow)) {
        return Refusal{&TideState::DiffHeightHW,
                       "High water must be higher than low water at the secondary port"};
    }

    // The sums are kept unwrapped for the curve; only the shown times wrap into the day.
    state.SecHWMins = static_cast<std::int16_t>(state.StdHWMins + state.DiffHWMins);
    state.SecPortTimeHW = TableTimeText(WrapIntoDay(state.SecHWMins));
    state.SecLWMins = static_cast<std::int16_t>(state.StdLWMins + state.DiffLWMins);
    state.SecPortTimeLW = TableTimeText(WrapIntoDay(state.SecLWMins));
    state.SecPortHeightHW = DecimalText(secondaryHigh);
    state.SecPortHeightLW = DecimalText(secondaryLow);
    state.WorkRange = DecimalText(secondaryHigh - secondaryLow);
    state.RangeType = "Secondary";
    if (state.SecPort == SecPortChoice::Yes) {
        state.PortName = state.SecPortName;
        const bool standardPair = IsPortTideDuration(
            state.SPortName, state.BoatDate, PairDurationMins(state.StdHWMins, state.StdLWMins));
        return accept(state,
                      {state.SecHWMins, state.SecLWMins, secondaryHigh, secondaryLow,
                       state.DiffHWMins, state.DiffLWMins, highDifference, lowDifference},
                      standardPair ? &TideState::DiffTimeLW : &TideState::PTimeLW);
    }
    // The Differences are worked out for the sailor to see; the curve stays the standard
    // port's.
    state.PortName = state.SPortName;
    return accept(state, {state.StdHWMins, state.StdLWMins, high, low}, &TideState::PTimeLW);
}

RejectedEntry CalcWorkedDifferences(TideState& state) {
    state.Worked.reset();
    RejectedEntry refused = CalcDiff(state);
    if (!refused) {
        state.Worked = WorkedDifferences{standardTide(state), differences(state)};
    }
    return refused;
}

} // namespace ebbrane
