#pragma once

#include "core/tide_state.h"

#include <string>
#include <string_view>

namespace ebbrane {

// These work on the state's TimeText/TimeMins/TimeBad/TimeNeg and ClockText/Secs fields,
// which the caller fills before the call and reads afterwards.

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
// The same on TimeText, into TimeText, TimeMins, TimeBad and TimeNeg.
void CheckTime24(TideState& state);
// Whether the minutes of a time typed as HHMM, its last two characters, run past 59: "0975",
// or "99" read right-aligned.
bool MinutesPastTheHour(std::string_view hhmm);
// Writes TimeMins (0 to 1439) as HHMM.
void RevertTime(TideState& state);
// Reads an HH:MM:SS clock text as seconds after midnight.
void Time2Secs(TideState& state);
// Writes Secs as HH:MM:SS, leaving the seconds within the minute in Secs.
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
