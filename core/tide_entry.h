#pragma once

#include "core/entry_reading.h"
#include "core/tide_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace ebbrane {

// A box of the tide panel that a calculation could not read: the record's text of it, and
// why, in words for the sailor. A refused time has been emptied, as the tables' times are
// typed afresh; any other box keeps what was typed. The window gives the box the input focus.
struct Refusal {
    std::string TideState::*box = nullptr;
    std::string message;

    friend bool operator==(const Refusal&, const Refusal&) = default;
};
using RejectedEntry = std::optional<Refusal>;

// Shows the Differences to be typed. The tide accepted stands, curve, depth and alarm, until
// the next calculation is accepted or refused.
void ChooseSecPortYes(TideState& state);
RejectedEntry ChooseSecPortNo(TideState& state);
// Each calculation runs only on entries it can read. Until one succeeds there is no accepted
// tide, so no curve and no depth: a tide refused is not left standing as if it were the one
// on show.
RejectedEntry CalcRange(TideState& state);
RejectedEntry CalcDiff(TideState& state);
// The Differences calculator run on differences just worked out from a secondary port's
// table for the tide now entered. Differences worked out so hold for that tide alone: while
// the Differences boxes still hold them, a calculation for another tide is refused, until
// they are worked out again or typed over by hand.
RejectedEntry CalcWorkedDifferences(TideState& state);

// Whether the tide panel's boxes still hold what the calculator accepted the tide from, so
// that what the panel shows is the tide the curve is drawn from.
bool EntriesUnchanged(const TideState& state);

// A tide table's time of day, HHMM in UT (2400 is midnight), as the tide panel reads it:
// minutes after midnight, or why it is refused.
Reading ReadTideTime(std::string_view text);

// Why the text of a tide panel box cannot be read, judged on its own as a calculation would
// read it; empty when it can. The window takes a box's mark away once this is empty.
std::string EntryRefusal(std::string TideState::*box, std::string_view text);

} // namespace ebbrane
