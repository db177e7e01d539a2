#pragma once

#include "core/tide_state.h"

#include <string>
#include <string_view>

namespace ebbrane {

// These work on the state's TimeText/TimeMins/TimeBad/TimeNeg and ClockText/Secs fields,
// which the caller fills before the call and reads afterwards.

// Reads and normalises a tide-table time, HHMM, signed for a time difference. Minutes past 59
// are no time: a slip of the finger is refused rather than read as another time.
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

// Minutes wrapped into one day, 0 to 1439.
std::int16_t WrapIntoDay(int minutes);

// Minutes after midnight as HH:MM, wrapped into the day.
std::string HoursMinutesText(int minutes);

} // namespace ebbrane
