#pragma once

#include "core/entry_reading.h"
#include "core/tide_state.h"

#include <string>

namespace ebbrane {

// The time to run within which an acknowledged alarm sounds again if there is still not
// enough water, and the fall in the depth at the ETA that sounds it again at any time.
constexpr std::int32_t kLastCallSecs = 30 * 60;
constexpr float kWorseningMetres = 0.10F;

// The alarm as a tick decides it, from the depth it has just reckoned: the "!" for a depth at
// or below the margin, or for no tide at all. Raised to the crew (beep, desktop, screen
// reader) once a draught is given; sounding unless acknowledged. Fills state.Report; draught
// is the draught box as the tick read it.
void DecideAlarm(TideState& state, const Reading& draughtRead);

// Whether the last tick's figures are those of the entries now: an ETA, draught, margin,
// boat's clock or tide changed since leaves them behind until the next tick.
bool ReadoutsCurrent(const TideState& state);

// The crew's acknowledgement of the alarm now raised: its sound stops and the "!" and the
// notification stay, silent, until the alarm clears, worsens, comes near the ETA or becomes a
// new one. False, and nothing changes, when no alarm is raised.
bool AcknowledgeAlarm(TideState& state);

// The words for the alarm raised: a title and a line, as the desktop and the screen reader
// tell them. The depth reads as the depth box shows it.
std::string AlarmTitle(const TideState& state);
std::string AlarmBody(const TideState& state);

// When the alarm was acknowledged and what will sound it again; empty when it is not.
std::string AcknowledgementText(const TideState& state);

} // namespace ebbrane
