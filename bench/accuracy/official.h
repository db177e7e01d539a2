#pragma once

// Official tide tables against Ebbrane's prediction: how far apart their high and low waters
// are, and how often the typed-table check speaks of the official table typed as it is.

#include "accuracy/reference.h"
#include "accuracy/table_check.h"

#include <filesystem>
#include <string>
#include <vector>

namespace accuracy {

// An official table of a port's high and low waters, as reference/official_*.txt keep them:
// a header of "# key: value" lines (port, source, licence, zone, unit, chart datum), then the
// publisher's own lines, the UKHO's "Format 13" or Rijkswaterstaat's DIA values.
struct OfficialTable {
    std::string port;
    std::string source;
    std::string licence;
    std::string datum; // how its heights are brought to chart datum, and whence the figure
    // Minutes after 1970-01-01 00:00 UT, millimetres above chart datum.
    std::vector<Extreme> extremes;
    long doubleLows = 0; // double low waters given as two, of which the lower is kept
};

// The table in a file, or an exception saying what is wrong with it.
OfficialTable ReadOfficial(const std::filesystem::path& path);

// What was measured of an official table.
struct OfficialResult {
    OfficialTable table;
    bool listed = false;
    // Each official tide against the predicted one of its kind nearest it (within 3 h):
    // minutes and metres, the prediction's less the table's.
    long matched = 0;
    std::vector<float> minutes;
    std::vector<float> metres;
    // The same against what the check compares a typed time with: every turn of the predicted
    // tide the tables may print, and the stretch between (nought within), high and low waters
    // apart: at a double tide or a stand the lowest turn alone is no guide.
    std::vector<float> highBeyondTurns;
    std::vector<float> lowBeyondTurns;
    // Each official high (low) water typed an hour late and an hour early, with the tide after
    // it typed right: how often the check notes the slipped time.
    struct SlipCaught {
        const char* what;
        bool high;
        int mins;
        long made = 0;
        long caught = 0;
    };
    std::vector<SlipCaught> slips{{"high water an hour late", true, 60},
                                  {"high water an hour early", true, -60},
                                  {"low water an hour late", false, 60},
                                  {"low water an hour early", false, -60}};
    // The table typed as it is: a pair at the first hour each is the next, with and without
    // the Next tides after it.
    long pairs = 0;
    long refused = 0;
    long pairRefusedTides = 0; // typed in the pairs refused, and with their Next tides
    long followingRefusedTides = 0;
    NoteTally pair;
    NoteTally following;
};

OfficialResult MeasureOfficial(const std::filesystem::path& path);

} // namespace accuracy
