#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ebbrane {

// The boxes of one secondary port's entry in the tide tables, in the order the tables print
// them: the standard port's two high water and two low water times and its mean spring and
// neap heights, then the secondary port's differences under each, then the seasonal changes
// in mean level for the month.
enum class TableField {
    HWTime1,
    HWTime2,
    LWTime1,
    LWTime2,
    MHWS,
    MHWN,
    MLWN,
    MLWS,
    DiffTimeHW1,
    DiffTimeHW2,
    DiffTimeLW1,
    DiffTimeLW2,
    DiffHeightMHWS,
    DiffHeightMHWN,
    DiffHeightMLWN,
    DiffHeightMLWS,
    SeasonalStandard,
    SeasonalSecondary,
};
inline constexpr std::size_t kTableFieldCount = 18;

// The box as a message names it to the sailor: "Height difference at MHWS".
std::string_view TableFieldName(TableField field);

// One secondary port's table. Times are minutes after midnight, and each stands also for
// twelve hours later (the tables print 0000 and 0600 over 1200 and 1800); differences are
// signed, minutes or metres; heights are metres above chart datum.
struct SecondaryPortTable {
    std::array<int, 2> hwTimes{};
    std::array<int, 2> lwTimes{};
    double mhws = 0;
    double mhwn = 0;
    double mlwn = 0;
    double mlws = 0;
    // At hwTimes[i] and lwTimes[i].
    std::array<int, 2> hwTimeDifferences{};
    std::array<int, 2> lwTimeDifferences{};
    double hwHeightDifferenceSprings = 0; // at MHWS
    double hwHeightDifferenceNeaps = 0;   // at MHWN
    double lwHeightDifferenceNeaps = 0;   // at MLWN
    double lwHeightDifferenceSprings = 0; // at MLWS
    double seasonalStandard = 0;
    double seasonalSecondary = 0;
};

// A box of the table that could not be read, or that does not hold with the others, and why.
struct TableRefusal {
    TableField field;
    std::string message;

    friend bool operator==(const TableRefusal&, const TableRefusal&) = default;
};

// The table's boxes as typed, indexed by TableField.
using TableTexts = std::array<std::string, kTableFieldCount>;

// Why one box's text cannot be read, naming the box; empty when it can. The times and heights
// are read as the tide panel reads its own; an empty seasonal change is none.
std::string TableEntryRefusal(TableField field, std::string_view text);

// A standard port's time as typed, twelve hours later, as the tables print it beneath:
// "1200" for "0000"; empty when the text is no time.
std::string TwelveHoursLater(std::string_view time);

struct TableReading {
    std::optional<SecondaryPortTable> table;
    std::vector<TableRefusal> refusals;
};
// Reads every box, then, when all could be read, whether they make a table.
TableReading ReadSecondaryPortTable(const TableTexts& texts);

// Why the table cannot be interpolated on: two times that stand for the same tide, or mean
// heights out of their order.
std::vector<TableRefusal> TableRefusals(const SecondaryPortTable& table);

// The standard port's next high and low water: minutes after midnight, metres.
struct StandardTide {
    int hwMins = 0;
    double hwHeight = 0;
    int lwMins = 0;
    double lwHeight = 0;
};

struct StandardTideReading {
    std::optional<StandardTide> tide;
    std::string refusal;
};
// Reads the tide panel's PTimeHW, PHeightHW, PTimeLW and PHeightLW as its calculator does.
StandardTideReading ReadStandardTide(std::string_view timeHW, std::string_view heightHW,
                                     std::string_view timeLW, std::string_view heightLW);

// Today's differences for the secondary port, as a navigator writes them: whole minutes and
// centimetres; halves round to even, as everywhere in Ebbrane. The working holds each step
// as a line the sailor can check with a pencil, and each computes with the figures its line
// shows: the fraction to two places, and each height difference to the centimetre before
// the seasonal changes are added to it.
struct PortDifferences {
    int hwTimeMins = 0;
    int lwTimeMins = 0;
    int hwHeightCm = 0;
    int lwHeightCm = 0;
    std::vector<std::string> working;
    // When not empty, nothing above was worked out.
    std::vector<TableRefusal> refusals;
};
PortDifferences WorkOutDifferences(const SecondaryPortTable& table, const StandardTide& tide);

// The differences as the tide panel's DiffTimeHW/LW and DiffHeightHW/LW boxes read them:
// "-0016", "+0005", "0000"; "-0.51", "+0.04", "0.00".
std::string TimeDifferenceText(int minutes);
std::string HeightDifferenceText(int centimetres);

} // namespace ebbrane
