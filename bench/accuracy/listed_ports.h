#pragma once

// The typed-table check over every listed standard port: Ebbrane's own prediction of 2026 typed
// as a table prints it, in the pairs and the Next tides the program takes, and how often the
// check still speaks of it; and again with each turn of a double tide or of a stand typed in
// the place of the prediction's own.

#include "accuracy/table_check.h"

#include <string>
#include <vector>

namespace accuracy {

// One in so many days of 2026 is typed at every listed port: the rest would tell the same.
// The goals' check in the test command takes one day in twice as many, for half the time.
constexpr int kListedDayStep = 5;
constexpr int kCheckedDayStep = 10;

// A high or low water's other turns are looked for this far either side of it, and are the
// tide's own while within this of its top (or bottom).
constexpr int kTurnReachMins = 240;
constexpr double kTurnWithinMetres = 0.3;
// A stand turns where the tide rises or falls slowest, and this slowly at most: so many
// metres an hour, and never more than this share of the larger rise or fall beside it an
// hour. A river gauge's tide of 0.4 m falling 0.03 m an hour falls a thirteenth of its range
// in the hour: it is falling, not standing, and no table prints a high water there.
constexpr double kStandMetresPerHour = 0.1;
constexpr double kStandSharePerHour = 0.025;

// How the check took one port's own predicted table.
struct ListedPortNotes {
    std::string name;
    long pairs = 0;   // the pairs typed, one at the first hour each is the next
    long refused = 0; // of those, refused by the calculator, pair or Next tides
    // The tides typed in the pairs, and with their Next tides, the calculator refused: the
    // program speaks against them more loudly than a note.
    long pairRefusedTides = 0;
    long followingRefusedTides = 0;
    long notAlternating = 0; // predicted high or low waters of the year following their like
    NoteTally pair;          // each pair typed as the table prints it
    NoteTally following;     // and with the Next tides after it
    // Each turn of a double tide or a stand but the prediction's own, typed in turn in its
    // place in the pair; noted: a note at its box, or the pair refused.
    long tidesTurning = 0; // boxes whose tide turns more than once
    long turnsTyped = 0;
    long turnsNoted = 0;
    std::string turnExample;
    // The own curve through the pair against the prediction, every 5 min from the pair's
    // first tide to its last, metres.
    std::vector<float> curveOff;
};

// Every listed port measured on one day in `dayStep` of 2026, side by side on `threads` threads.
std::vector<ListedPortNotes> MeasureListedPorts(unsigned threads, int dayStep);

} // namespace accuracy
