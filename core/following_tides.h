#pragma once

#include "core/tide_state.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ebbrane {

// The rest of the two days a table page shows, after the pair.
constexpr std::size_t kMostFollowingTides = 6;

// A following tide the reading refused: its row, which box, and why, in words for the sailor.
// A refused time has been emptied, as on the tide panel.
struct FollowingRefusal {
    std::size_t row = 0;
    bool heightBox = false;
    std::string message;

    friend bool operator==(const FollowingRefusal&, const FollowingRefusal&) = default;
};

// Whether the tide in a row after the pair is a high water: they run high and low in turn,
// starting after the later of the pair.
bool FollowingTideIsHigh(const AcceptedTide& tide, std::size_t row);

// Reads the tides typed after the calculator's pair, rows in order, as the table prints them
// (HHMM in UT, metres); empty rows at the end are no tides. A time earlier in the day than the
// one before is the next day's, as a table page runs on. Each must come 3 to 9 hours after the
// one before (or as long as a listed port's own tide rises or falls around the boat's date,
// IsPortTideDuration), and a high water stand above its low waters, at the port the curve is
// for.
// Accepted, they join the tide: the curve runs through them. Refused, the tide keeps none.
std::optional<FollowingRefusal> AcceptFollowingTides(TideState& state,
                                                     std::vector<TypedTide>& typed);

} // namespace ebbrane
