#pragma once

#include "core/tide_state.h"

#include <string>
#include <string_view>

namespace ebbrane {

// A tide-table time as read: the text normalised (right-aligned to four digits, a minus after
// them), its minutes (negative for a difference before), whether it is no time at all, and
// whether it was typed with a minus.
struct Time24 {
    std::string text;
    std::int16_t mins = 0;
    bool bad = false;
    bool negative = false;
};

// Reads and normalises a tide-table time, HHMM, signed for a time difference. Minutes past 59
// are no time: a slip of the finger is refused rather than read as another time.
Time24 ReadTime24(std::string_view typed);
// Whether the minutes of a time typed as HHMM, its last two characters, run past 59: "0975",
// or "99" read right-aligned.
bool MinutesPastTheHour(std::string_view hhmm);
// Minutes after midnight (0 to 1439) as a tide table prints them, HHMM.
std::string TableTimeText(int minutes);
// An HH:MM:SS clock text as seconds after midnight.
double ClockSecs(std::string_view clock);
// Seconds as HH:MM:SS; none that can be written (negative, infinite, not a number) is
// 00:00:00.
std::string ClockTimeText(double secs);

// The same four on the state's working fields, which the caller fills before the call and
// reads afterwards: ReadTime24 on TimeText, into TimeText, TimeMins, TimeBad and TimeNeg;
// TableTimeText of TimeMins into TimeText; ClockSecs of ClockText into Secs; ClockTimeText of
// Secs into ClockText, leaving the seconds within the minute in Secs.
void CheckTime24(TideState& state);
void RevertTime(TideState& state);
void Time2Secs(TideState& state);
void Secs2Time(TideState& state);

// The boat's clock a computer keeps, by its own offset from UT: UT, BST (UT+1) or DST (UT+2).
// Any other offset is none of them, and the tables' UT is as good a start as any.
ClockChoice ComputerClock(int offsetFromUtcSecs);

// What the clock panel remarks when the boat's clock chosen is not the one the computer keeps
// ("This computer keeps BST (UT+1)"), for every figure is then an hour or so out;
// empty when they agree.
std::string ClockRemark(ClockChoice chosen, int offsetFromUtcSecs);

// Minutes wrapped into one day, 0 to 1439.
std::int16_t WrapIntoDay(int minutes);

// Minutes after midnight as HH:MM, wrapped into the day.
std::string HoursMinutesText(int minutes);

} // namespace ebbrane
