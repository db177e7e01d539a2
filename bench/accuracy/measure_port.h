#pragma once

// A port measured through 2026: its curve every way of typing the table, the error's sources,
// and the typed-table check.

#include "accuracy/error_tally.h"
#include "accuracy/table_check.h"
#include "accuracy/windows.h"

#include <array>
#include <filesystem>
#include <string>

namespace accuracy {

// A port measured, and the file its reference tide is kept in.
struct Port {
    const char* name;
    const char* file;
};

// Where the port's own curve's error comes from: Ebbrane's prediction of the port against the
// reference's, and the table's rounding of the tides typed.
struct Split {
    double prediction95 = 0;
    double predictionLargest = 0;
    double heightRounding95 = 0;
    double heightRoundingLargest = 0;
    double timeRoundingLargest = 0; // minutes
};

// What was measured at a port, for the tables.
struct PortResult {
    std::string station;
    double extremeCheckMm = 0;
    // The reference raised onto the port's own chart datum, where Ebbrane's list puts its mean
    // sea level elsewhere than the reference's LAT does: metres.
    double raised = 0;
    std::array<Summary, kRuns.size()> runs;
    std::array<NoteTally, kRuns.size()> notes;
    // The own curve through the pair in the windows it is drawn in, and there again with the
    // typed heights unrounded.
    Summary ownDrawn;
    Summary ownExactHeights;
    long notPlaced = 0;
    std::array<SlipTally, kSlips.size()> slips;
    Split split;
};

// The port's reference read from dir, and every window of 2026 measured.
PortResult MeasurePort(const Port& port, const std::filesystem::path& dir);

} // namespace accuracy
