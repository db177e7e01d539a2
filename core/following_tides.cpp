#include "core/following_tides.h"

#include "core/day_length.h"
#include "core/entry_reading.h"
#include "core/numbers.h"
#include "core/port_curve.h"
#include "core/tide_entry.h"
#include "core/typed_tides.h"

namespace ebbrane {
namespace {

bool blank(const TypedTide& tide) {
    return tide.time.empty() && tide.height.empty();
}

} // namespace

bool FollowingTideIsHigh(const AcceptedTide& tide, std::size_t row) {
    const TidePair pair = NeighbourPair(tide.hwMins, 0, tide.lwMins, 0);
    return (row % 2 == 0) != pair.second.high;
}

std::optional<FollowingRefusal> AcceptFollowingTides(TideState& state,
                                                     std::vector<TypedTide>& typed) {
    AcceptedTide& tide = state.Tide;
    tide.following.clear();
    if (!tide.given) {
        return FollowingRefusal{0, false, "Work out the tide on the tide panel first"};
    }
    std::size_t rows = typed.size();
    while (rows > 0 && blank(typed[rows - 1])) {
        --rows;
    }
    if (rows > kMostFollowingTides) {
        return FollowingRefusal{kMostFollowingTides, false,
                                "Up to " + std::to_string(kMostFollowingTides) +
                                    " tides after the pair"};
    }

    const TidePair pair = NeighbourPair(tide.hwMins, tide.hwHeight, tide.lwMins, tide.lwHeight);
    CurveTide before = pair.second;
    std::vector<FollowingTide> following;
    for (std::size_t row = 0; row < rows; ++row) {
        TypedTide& entry = typed[row];
        const bool high = FollowingTideIsHigh(tide, row);
        const Reading time = ReadTideTime(entry.time);
        if (!time.value) {
            entry.time.clear();
            return FollowingRefusal{row, false, time.refusal};
        }
        const Reading height = ReadHeight(entry.height);
        if (!height.value) {
            return FollowingRefusal{row, true, height.refusal};
        }
        const int atPort =
            static_cast<int>(*time.value) + (high ? tide.hwDifferenceMins : tide.lwDifferenceMins);
        const int after = FloorMod(atPort - before.mins, kMinsPerDay);
        if (!IsPortTideDuration(state.SPortName, state.BoatDate, after)) {
            return FollowingRefusal{row, false,
                                    DurationText(after) +
                                        " after the tide before: a tide rises or falls in 3 to 9 "
                                        "hours; check the times"};
        }
        const double metres =
            StrictNumber(DecimalText(*height.value +
                                     (high ? tide.hwDifferenceMetres : tide.lwDifferenceMetres)))
                .value_or(0);
        if (high ? !(metres > before.metres) : !(metres < before.metres)) {
            return FollowingRefusal{
                row, true,
                high ? "A high water must be higher than the low water before it"
                     : "A low water must be lower than the high water before it"};
        }
        const CurveTide placed{before.mins + after, metres, high};
        following.push_back({high, placed.mins - pair.second.mins, metres, entry});
        before = placed;
    }
    tide.following = std::move(following);
    return std::nullopt;
}

} // namespace ebbrane
