#include "core/clock_texts.h"

#include "core/day_length.h"
#include "core/numbers.h"
#include "core/text_slices.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace ebbrane {
namespace {

std::string_view trimmedBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The last two digits of a count, with a leading zero where it has one digit.
void appendTwoDigits(std::string& text, double count) {
    const auto n = static_cast<int>(std::fmod(std::fabs(count), 100.0));
    text += static_cast<char>('0' + n / 10);
    text += static_cast<char>('0' + n % 10);
}

} // namespace

Time24 ReadTime24(std::string_view typed) {
    // A blank typed before or after the digits would otherwise shift them: "930 " read as
    // 93 hours. The digits are what the sailor meant.
    std::string text(trimmedBlanks(typed));

    Time24 time;
    if (!text.empty() && text.front() == '-') {
        time.negative = true;
        text.erase(0, 1);
    }
    if (!text.empty() && text.back() == '-') {
        time.negative = true;
        text.pop_back();
    }
    if (!text.empty() && text.front() == '+') {
        time.negative = false;
        text.erase(0, 1);
    }
    if (!text.empty() && text.back() == '+') {
        time.negative = false;
        text.pop_back();
    }
    if (text.empty()) {
        time.text = "0000";
        return time;
    }
    // The digits are read right-aligned: 5 is 00:05, 930 is 09:30.
    const std::size_t chars = CharCount(text);
    if (chars < 4) {
        text.insert(0, 4 - chars, '0');
    }
    time.text = text;

    // Longer texts are never read as a number, and only a number can be a time. A time is
    // digits (a point may part hours from minutes, as in 1.30): an exponent or a sign inside
    // would read as something the table never said ("1e3" as one hour).
    const bool timeShaped =
        chars <= 4 && text.find_first_not_of("0123456789.") == std::string::npos;
    const std::optional<double> value = timeShaped ? StrictNumber(text) : std::nullopt;
    if (!value || *value > 2359 || MinutesPastTheHour(time.text)) {
        time.bad = true;
        return time;
    }
    const std::string_view digits(time.text);
    time.mins = RoundToInt<std::int16_t>(LenientNumber(Left(digits, 2)) * 60 +
                                         LenientNumber(Right(digits, 2)));
    if (time.negative) {
        time.mins = static_cast<std::int16_t>(-time.mins);
        time.text += '-';
    }
    return time;
}

void CheckTime24(TideState& state) {
    const Time24 time = ReadTime24(state.TimeText);
    state.TimeText = time.text;
    state.TimeMins = time.mins;
    state.TimeBad = time.bad ? 1 : 0;
    state.TimeNeg = time.negative ? -1 : 0;
}

bool MinutesPastTheHour(std::string_view hhmm) {
    return LenientNumber(Right(hhmm, 2)) > 59;
}

std::string TableTimeText(int minutes) {
    std::string text;
    appendTwoDigits(text, minutes / 60);
    appendTwoDigits(text, minutes % 60);
    return text;
}

double ClockSecs(std::string_view clock) {
    // Minutes and seconds are found from the end, so that 9:05:07 reads as 09:05:07.
    return LenientNumber(Left(clock, 2)) * 3600 + LenientNumber(Left(Right(clock, 5), 2)) * 60 +
           LenientNumber(Right(clock, 2));
}

std::string ClockTimeText(double secs) {
    if (!(secs >= 0) || std::isinf(secs)) {
        return "00:00:00";
    }
    std::string text;
    appendTwoDigits(text, std::floor(secs / 3600));
    text += ':';
    appendTwoDigits(text, std::floor(std::fmod(secs, 3600) / 60));
    text += ':';
    appendTwoDigits(text, std::floor(std::fmod(secs, 60)));
    return text;
}

void RevertTime(TideState& state) {
    state.TimeText = TableTimeText(state.TimeMins);
}

void Time2Secs(TideState& state) {
    state.Secs = ClockSecs(state.ClockText);
}

void Secs2Time(TideState& state) {
    state.ClockText = ClockTimeText(state.Secs);
    if (state.Secs >= 0 && !std::isinf(state.Secs)) {
        state.Secs = std::fmod(state.Secs, 60);
    }
}

ClockChoice ComputerClock(int offsetFromUtcSecs) {
    for (const ClockChoice clock : {ClockChoice::BST, ClockChoice::DST}) {
        if (offsetFromUtcSecs == ClockOffsetMins(clock) * 60) {
            return clock;
        }
    }
    return ClockChoice::UT;
}

std::string ClockRemark(ClockChoice chosen, int offsetFromUtcSecs) {
    if (offsetFromUtcSecs == ClockOffsetMins(chosen) * 60) {
        return {};
    }
    std::string kept;
    switch (ComputerClock(offsetFromUtcSecs)) {
    case ClockChoice::BST:
        kept = "BST (UT+1)";
        break;
    case ClockChoice::DST:
        kept = "DST (UT+2)";
        break;
    case ClockChoice::UT:
        kept = "UT";
        // Ahead or behind by hours and minutes, as zones far from the tables' waters are.
        if (offsetFromUtcSecs != 0) {
            const int minutes = std::abs(offsetFromUtcSecs) / 60;
            kept += offsetFromUtcSecs > 0 ? '+' : '-';
            kept += std::to_string(minutes / 60);
            if (minutes % 60 != 0) {
                kept += ':';
                appendTwoDigits(kept, minutes % 60);
            }
        }
        break;
    }
    return "This computer keeps " + kept;
}

std::int16_t WrapIntoDay(int minutes) {
    return static_cast<std::int16_t>((minutes % kMinsPerDay + kMinsPerDay) % kMinsPerDay);
}

std::string HoursMinutesText(int minutes) {
    const int inDay = WrapIntoDay(minutes);
    std::string text;
    appendTwoDigits(text, inDay / 60);
    text += ':';
    appendTwoDigits(text, inDay % 60);
    return text;
}

} // namespace ebbrane
