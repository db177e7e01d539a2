#pragma once

#include "core/tide_state.h"

#include <optional>

namespace ebbrane {

// The time entries of the tide panel that a calculation may reject.
enum class TimeEntry { PTimeHW, PTimeLW, DiffTimeHW, DiffTimeLW };

// A rejected time entry has been emptied; the window gives it the input focus.
using RejectedEntry = std::optional<TimeEntry>;

// The record's text of each time entry.
std::string TideState::*entryField(TimeEntry entry);

void ChooseSecPortYes(TideState& state);
RejectedEntry ChooseSecPortNo(TideState& state);
RejectedEntry CalcRange(TideState& state);
RejectedEntry CalcDiff(TideState& state);

} // namespace ebbrane
