#pragma once

#include <string>
#include <vector>

namespace ebbrane {

// High to high water of a semidiurnal tide, 12 h 25 min: beyond the typed tides the curve
// repeats the nearest typed rise and fall at this period.
constexpr int kTideCycleMins = 745;

// A high and low water this far apart, both ends included, can be a tide; closer or further
// apart the sailor has probably typed a wrong time.
constexpr int kShortestTideMins = 180;
constexpr int kLongestTideMins = 540;

// Tide tables call the cosine rule close for a rise or fall of 5 to 7 hours and rough outside.
constexpr int kShortestCloseMins = 300;
constexpr int kLongestCloseMins = 420;

// Whether a high and low water that many minutes apart can be a tide (3 h to 9 h).
constexpr bool IsTideDuration(int minutes) {
    return minutes >= kShortestTideMins && minutes <= kLongestTideMins;
}

// A high or low water on the curve: UT minutes after the midnight of the entries, unwrapped.
struct CurveTide {
    int mins = 0;
    double metres = 0;
    bool high = false;

    friend bool operator==(const CurveTide&, const CurveTide&) = default;
};

// A rise or fall of the curve: from one tide to the next, either typed or repeated beyond them.
struct HalfCycle {
    CurveTide from;
    CurveTide to;
    // Both ends typed by the sailor; otherwise the curve's own continuation.
    bool typed = false;

    int durationMins() const { return to.mins - from.mins; }
};

// A high and low water of the table as neighbours, in time order: high water at hwMins and
// low water at its occurrence less than twelve hours from it. Times of day in UT minutes.
struct TidePair {
    CurveTide first;
    CurveTide second;
};
TidePair NeighbourPair(int hwMins, double hwMetres, int lwMins, double lwMetres);

// Minutes between a high and low water taken as neighbours in the table: under twelve hours.
int PairDurationMins(int hwMins, int lwMins);

// The pair moved by whole days so that its middle lies nearest nowMins, a tie to the later.
TidePair PlacePairNear(TidePair pair, int nowMins);

// The rise or fall under a minute of time (UT minutes on the tides' own scale). Between the
// typed tides, the half-cycle between the two either side; before the first or after the last,
// the first or last typed rise and fall repeated every kTideCycleMins. tides holds at least
// two, in time order, high and low in turn.
HalfCycle HalfCycleAt(const std::vector<CurveTide>& tides, int mins);

// The height at a minute: half a cosine over the half-cycle under it, from one tide's height
// to the next. NaN with fewer than two tides.
double TideHeightAt(const std::vector<CurveTide>& tides, int mins);

// A duration as a sailor reads it off the table: "5 h 00 min".
std::string DurationText(int minutes);

} // namespace ebbrane
