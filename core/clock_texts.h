#pragma once

#include "core/tide_state.h"

#include <string>

namespace ebbrane {

// These work on the state's TimeText/TimeMins/TimeBad/TimeNeg and ClockText/Secs fields,
// which the caller fills before the call and reads afterwards.

// Reads and normalises a tide-table time, HHMM, signed for a time difference.
void CheckTime24(TideState& state);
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
