#pragma once

// The typed-table check: how often it speaks of a table typed right, and what it makes of the
// slips a sailor makes in typing the pair's high water.

#include "accuracy/reference.h"
#include "accuracy/windows.h"
#include "core/tide_curve.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace accuracy {

// How often the typed-table check speaks of a table typed right.
struct NoteTally {
    long windows = 0;
    long windowsNoted = 0;
    long tides = 0;
    long tidesNoted = 0;
    std::vector<std::string> examples;
};

// The notes of the curve reckoned in a window typed right.
void CountNotes(const ebbrane::TideState& s, const Window& w, const Entries& e, NoteTally& t);

// The pair's high water as the table prints it, and what a slip can be made of.
struct SlipOf {
    const Extreme& hw;
    const ebbrane::TypedTide& typed;
    const ebbrane::TypedTide& lw;
    const std::vector<Extreme>& extremes;
};
using Slipped = std::optional<ebbrane::TypedTide>;

// A slip made on purpose in the pair's high water.
struct Slip {
    const char* what;
    const char* named; // in the note that names the slip
    bool inHeight;     // the height box's slip; else the time box's
    Slipped (*make)(const SlipOf&);
};
// Each slip the check is tried with.
extern const std::array<Slip, 7> kSlips;

// What the check made of a slip, over the high waters it could be made in.
struct SlipTally {
    long made = 0;
    long refused = 0; // the calculator refused the pair: caught before any curve
    long noted = 0;   // a note at the slipped box
    long named = 0;   // one naming the slip
    std::string missed;
    std::string misnamed;
};

// The slip made in the window's high water, and the check asked what it makes of it.
void TrySlip(const Slip& slip, const SlipOf& of, const char* port, const Window& w, SlipTally& t);

} // namespace accuracy
