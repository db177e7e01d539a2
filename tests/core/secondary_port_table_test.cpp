#include "core/secondary_port_table.h"

#include "core/tide_entry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ebbrane {
namespace {

// A secondary port's entry as the tables print it:
//
//              High Water   Low Water    MHWS  MHWN  MLWN  MLWS
//   Standard   0000  0600   0100  0700    6.8   5.3   2.1   0.8
//              1200  1800   1300  1900
//   Secondary  -0010 -0025  -0005 +0010  -0.6  -0.4  -0.1  +0.1
SecondaryPortTable table() {
    SecondaryPortTable t;
    t.hwTimes = {0, 6 * 60};
    t.lwTimes = {60, 7 * 60};
    t.mhws = 6.8;
    t.mhwn = 5.3;
    t.mlwn = 2.1;
    t.mlws = 0.8;
    t.hwTimeDifferences = {-10, -25};
    t.lwTimeDifferences = {-5, 10};
    t.hwHeightDifferenceSprings = -0.6;
    t.hwHeightDifferenceNeaps = -0.4;
    t.lwHeightDifferenceNeaps = -0.1;
    t.lwHeightDifferenceSprings = 0.1;
    return t;
}

// Standard port HW 1430 6.1 m, LW 2040 1.2 m unless a case says otherwise.
StandardTide tide() {
    return {14 * 60 + 30, 6.1, 20 * 60 + 40, 1.2};
}

std::string lineStarting(const PortDifferences& worked, std::string_view start) {
    const auto found =
        std::find_if(worked.working.begin(), worked.working.end(),
                     [&](const std::string& line) { return line.starts_with(start); });
    return found == worked.working.end() ? std::string() : *found;
}

// The time differences by hand. HW between 1200 (-0010) and 1800 (-0025):
//   1430: 150 of 360 minutes = 0.4167, written 0.42; -10 + 0.42 x -15 = -16.3 -> -16.
// Across midnight, between 1800 (-0025) and 0000 tomorrow (-0010):
//   2300: 300/360 = 0.83; -25 + 0.83 x 15 = -12.55 -> -13.
// After midnight, between 0000 (-0010) and 0600 (-0025):
//   0030: 30/360 = 0.08; -10 + 0.08 x -15 = -11.2 -> -11.
// LW just after midnight lies between 1900 (+0010) and 0100 (-0005):
//   0030: 330/360 = 0.92; 10 + 0.92 x -15 = -3.8 -> -4.
// On a tabulated time, or on its repeat twelve hours later, the table's own difference.
// Halves go to the even figure, of the fraction as of the minutes:
//   LW 1000: 180/360 = 0.50; 10 + 0.50 x -15 = 2.5 -> 2.
//   LW 0513: 252/360 = 0.70; -5 + 0.70 x 15 = 5.5 -> 6.
//   LW 0145: 45/360 = 0.125 -> 0.12; -5 + 0.12 x 15 = -3.2 -> -3.
TEST(SecondaryPortTable, TimeDifferencesLieOnTheLineBetweenTabulatedTimes) {
    struct Case {
        bool highWater;
        int at;
        int minutes;
        const char* line;
    };
    const Case cases[] = {
        {true, 14 * 60 + 30, -16,
         "HW time: 1430 lies 0.42 of the way from 1200 to 1800: −0010 + 0.42 × (−0025 − −0010) = "
         "−0016"},
        {true, 23 * 60, -13,
         "HW time: 2300 lies 0.83 of the way from 1800 to 0000: −0025 + 0.83 × (−0010 − −0025) = "
         "−0013"},
        {true, 30, -11,
         "HW time: 0030 lies 0.08 of the way from 0000 to 0600: −0010 + 0.08 × (−0025 − −0010) = "
         "−0011"},
        {false, 30, -4,
         "LW time: 0030 lies 0.92 of the way from 1900 to 0100: +0010 + 0.92 × (−0005 − +0010) = "
         "−0004"},
        {true, 6 * 60, -25, "HW time: 0600 falls on the table's 0600: −0025"},
        {false, 13 * 60, -5, "LW time: 1300 falls on the table's 1300: −0005"},
        {false, 10 * 60, 2,
         "LW time: 1000 lies 0.50 of the way from 0700 to 1300: +0010 + 0.50 × (−0005 − +0010) = "
         "+0002 (halves round to even)"},
        {false, 5 * 60 + 13, 6,
         "LW time: 0513 lies 0.70 of the way from 0100 to 0700: −0005 + 0.70 × (+0010 − −0005) = "
         "+0006 (halves round to even)"},
        {false, 60 + 45, -3,
         "LW time: 0145 lies 0.12 of the way from 0100 to 0700: −0005 + 0.12 × (+0010 − −0005) = "
         "−0003 (halves round to even)"},
    };
    for (const Case& c : cases) {
        StandardTide standard = tide();
        (c.highWater ? standard.hwMins : standard.lwMins) = c.at;
        const PortDifferences worked = WorkOutDifferences(table(), standard);
        const char* start = c.highWater ? "HW time" : "LW time";
        EXPECT_EQ(c.highWater ? worked.hwTimeMins : worked.lwTimeMins, c.minutes) << c.line;
        EXPECT_EQ(lineStarting(worked, start), c.line);
    }
}

// The height differences by hand, in centimetres. HW on the line from MHWN 5.3 (-0.4) to
// MHWS 6.8 (-0.6), a span of 1.5 m:
//   6.1: 0.8/1.5 = 0.53; -40 + 0.53 x -20 = -50.6 -> -51.
//   7.4, beyond springs: 2.1/1.5 = 1.40; -40 + 1.40 x -20 = -68.
//   4.7, beyond neaps: -0.6/1.5 = -0.40; -40 + -0.40 x -20 = -32.
//   6.8: MHWS itself, -60.
// LW on the line from MLWN 2.1 (-0.1) to MLWS 0.8 (+0.1), a span of -1.3 m:
//   1.2: -0.9/-1.3 = 0.69; -10 + 0.69 x 20 = 3.8 -> 4.
//   0.2, beyond springs: -1.9/-1.3 = 1.46; -10 + 1.46 x 20 = 19.2 -> 19.
//   2.5, beyond neaps: 0.4/-1.3 = -0.31; -10 + -0.31 x 20 = -16.2 -> -16.
TEST(SecondaryPortTable, HeightDifferencesLieOnTheLineFromNeapsToSprings) {
    struct Case {
        bool highWater;
        double height;
        int centimetres;
        const char* line;
    };
    const Case cases[] = {
        {true, 6.1, -51,
         "HW height: 6.10 m lies 0.53 of the way from MHWN 5.30 to MHWS 6.80: −0.40 + 0.53 × "
         "(−0.60 − −0.40) = −0.51"},
        {true, 7.4, -68,
         "HW height: 7.40 m lies beyond springs, 1.40 of the way from MHWN 5.30 to MHWS 6.80 on "
         "the line extended: −0.40 + 1.40 × (−0.60 − −0.40) = −0.68"},
        {true, 4.7, -32,
         "HW height: 4.70 m lies beyond neaps, −0.40 of the way from MHWN 5.30 to MHWS 6.80 on "
         "the line extended: −0.40 + −0.40 × (−0.60 − −0.40) = −0.32"},
        {true, 6.8, -60, "HW height: 6.80 m is MHWS: −0.60"},
        {false, 1.2, 4,
         "LW height: 1.20 m lies 0.69 of the way from MLWN 2.10 to MLWS 0.80: −0.10 + 0.69 × "
         "(+0.10 − −0.10) = +0.04"},
        {false, 0.2, 19,
         "LW height: 0.20 m lies beyond springs, 1.46 of the way from MLWN 2.10 to MLWS 0.80 on "
         "the line extended: −0.10 + 1.46 × (+0.10 − −0.10) = +0.19"},
        {false, 2.5, -16,
         "LW height: 2.50 m lies beyond neaps, −0.31 of the way from MLWN 2.10 to MLWS 0.80 on "
         "the line extended: −0.10 + −0.31 × (+0.10 − −0.10) = −0.16"},
    };
    for (const Case& c : cases) {
        StandardTide standard = tide();
        (c.highWater ? standard.hwHeight : standard.lwHeight) = c.height;
        const PortDifferences worked = WorkOutDifferences(table(), standard);
        EXPECT_EQ(c.highWater ? worked.hwHeightCm : worked.lwHeightCm, c.centimetres) << c.line;
        EXPECT_EQ(lineStarting(worked, c.highWater ? "HW height" : "LW height"), c.line);
    }
}

// With -0.5 at MHWS the line from neaps falls 0.1 m in 1.5 m, and a half centimetre comes out:
//   5.53: 0.23/1.5 = 0.15; -40 + 0.15 x -10 = -41.5 -> -42, the even one.
//   5.68: 0.38/1.5 = 0.25; -40 + 0.25 x -10 = -42.5 -> -42, the even one.
TEST(SecondaryPortTable, HalfACentimetreGoesToTheEvenOne) {
    SecondaryPortTable halves = table();
    halves.hwHeightDifferenceSprings = -0.5;
    for (const double height : {5.53, 5.68}) {
        StandardTide standard = tide();
        standard.hwHeight = height;
        const PortDifferences worked = WorkOutDifferences(halves, standard);
        EXPECT_EQ(worked.hwHeightCm, -42) << height;
        EXPECT_TRUE(lineStarting(worked, "HW height").ends_with("= −0.42 (halves round to even)"));
    }
}

// The whole working for HW 1430 6.1 m and LW 2040 1.2 m, and the same with seasonal changes of
// +0.05 m at the standard port and -0.03 m at the secondary: the standard port's reversed,
//   HW: -0.51 - 0.05 - 0.03 = -0.59;  LW: +0.04 - 0.05 - 0.03 = -0.04.
// LW 2040 lies between 1900 (+0010) and 0100 (-0005): 100/360 = 0.28; 10 + 0.28 x -15 = 5.8 -> 6.
TEST(SecondaryPortTable, TheWorkingReadsLineByLine) {
    const PortDifferences worked = WorkOutDifferences(table(), tide());
    EXPECT_TRUE(worked.refusals.empty());
    const std::vector<std::string> expected = {
        "Standard port: HW 1430 6.10 m, LW 2040 1.20 m",
        "HW time: 1430 lies 0.42 of the way from 1200 to 1800: −0010 + 0.42 × (−0025 − −0010) = "
        "−0016",
        "LW time: 2040 lies 0.28 of the way from 1900 to 0100: +0010 + 0.28 × (−0005 − +0010) = "
        "+0006",
        "HW height: 6.10 m lies 0.53 of the way from MHWN 5.30 to MHWS 6.80: −0.40 + 0.53 × "
        "(−0.60 − −0.40) = −0.51",
        "LW height: 1.20 m lies 0.69 of the way from MLWN 2.10 to MLWS 0.80: −0.10 + 0.69 × "
        "(+0.10 − −0.10) = +0.04",
        "For the tide panel: HW −0016 and −0.51 m, LW +0006 and +0.04 m",
    };
    EXPECT_EQ(worked.working, expected);

    SecondaryPortTable seasonal = table();
    seasonal.seasonalStandard = 0.05;
    seasonal.seasonalSecondary = -0.03;
    const PortDifferences withSeasons = WorkOutDifferences(seasonal, tide());
    EXPECT_EQ(withSeasons.hwHeightCm, -59);
    EXPECT_EQ(withSeasons.lwHeightCm, -4);
    EXPECT_EQ(withSeasons.hwTimeMins, -16);
    const std::vector<std::string> seasonalLines(withSeasons.working.end() - 4,
                                                 withSeasons.working.end());
    const std::vector<std::string> expectedSeasonal = {
        "Seasonal changes in mean level: the standard port's +0.05 with its sign reversed, −0.05, "
        "and the secondary port's −0.03, added to each height difference",
        "HW height with the seasonal changes: −0.51 − 0.05 − 0.03 = −0.59",
        "LW height with the seasonal changes: +0.04 − 0.05 − 0.03 = −0.04",
        "For the tide panel: HW −0016 and −0.59 m, LW +0006 and −0.04 m",
    };
    EXPECT_EQ(seasonalLines, expectedSeasonal);
}

// The boxes as typed, here with the table's own ways of writing: 2400 for midnight, the minus
// after the digits, a decimal comma, and no seasonal changes.
TableTexts texts() {
    return {"2400",  "0600", "0100", "0700", "6,8",  "5.3",  "2.1", "0.8", "-10",
            "0025-", "-5",   "+10",  "-0.6", "-0.4", "-0.1", "0.1", "",    " "};
}

TEST(SecondaryPortTable, TheBoxesReadAsTheTidePanelReadsItsOwn) {
    const TableReading reading = ReadSecondaryPortTable(texts());
    ASSERT_TRUE(reading.refusals.empty()) << reading.refusals.front().message;
    ASSERT_TRUE(reading.table);
    const PortDifferences fromTexts = WorkOutDifferences(*reading.table, tide());
    EXPECT_EQ(fromTexts.working, WorkOutDifferences(table(), tide()).working);
    // Heights as the tables give them, beyond what a difference may be.
    TableTexts bigTides = texts();
    bigTides[static_cast<std::size_t>(TableField::MHWS)] = "12.2";
    bigTides[static_cast<std::size_t>(TableField::MHWN)] = "9,2";
    ASSERT_TRUE(ReadSecondaryPortTable(bigTides).table);
    EXPECT_EQ(ReadSecondaryPortTable(bigTides).table->mhws, 12.2);
    EXPECT_EQ(ReadSecondaryPortTable(bigTides).table->mhwn, 9.2);
    // Each time as the tables print it again beneath, twelve hours on.
    EXPECT_EQ(TwelveHoursLater("2400"), "1200");
    EXPECT_EQ(TwelveHoursLater("1900"), "0700");
    EXPECT_EQ(TwelveHoursLater("19:00"), "");
}

TEST(SecondaryPortTable, UnreadableBoxesAreRefusedByName) {
    struct Case {
        TableField field;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {TableField::HWTime1, "25:00",
         "Standard port's first HW time: '25:00' is not a time: type four figures, HHMM, e.g. "
         "0930"},
        {TableField::LWTime2, "-0100",
         "Standard port's second LW time: '-0100' is not a time: type four figures, HHMM, e.g. "
         "0100"},
        {TableField::HWTime2, "0960",
         "Standard port's second HW time: '0960' is not a time: the minutes run from 00 to 59"},
        {TableField::DiffTimeLW1, "0099-",
         "Time difference at the first LW time: '0099-' is not a time: the minutes run from 00 "
         "to 59"},
        {TableField::MHWS, "abc",
         "MHWS: 'abc' is not a height: type the height in metres, from -5 to 20, e.g. 4.5"},
        {TableField::DiffTimeHW2, "1300",
         "Time difference at the second HW time: '1300' is more than 12 hours: a time difference "
         "is at most 1200, e.g. 0030- or 0015"},
        {TableField::DiffHeightMLWS, "",
         "Height difference at MLWS: type the difference in metres, up to 10 either way, e.g. "
         "-0.3"},
        {TableField::SeasonalSecondary, "0.1m",
         "Seasonal change at the secondary port: '0.1m' is not a height difference: type the "
         "difference in metres, up to 10 either way, e.g. -0.3"},
    };
    for (const Case& c : cases) {
        TableTexts typed = texts();
        typed[static_cast<std::size_t>(c.field)] = c.typed;
        EXPECT_EQ(TableEntryRefusal(c.field, c.typed), c.message);
        const TableReading reading = ReadSecondaryPortTable(typed);
        EXPECT_FALSE(reading.table);
        EXPECT_EQ(reading.refusals, (std::vector<TableRefusal>{{c.field, c.message}}));
    }
}

TEST(SecondaryPortTable, ATableThatDoesNotHoldTogetherIsRefused) {
    struct Case {
        void (*spoil)(SecondaryPortTable&);
        TableField field;
        const char* message;
    };
    const Case cases[] = {
        {[](SecondaryPortTable& t) {
             t.hwTimes = {0, 12 * 60};
         },
         TableField::HWTime2,
         "Standard port's second HW time: 1200 is the first, 0000, twelve hours later: each time "
         "stands also for twelve hours later, so the table's two HW times are less than twelve "
         "hours apart, e.g. 0000 and 0600"},
        {[](SecondaryPortTable& t) {
             t.lwTimes = {60, 60};
         },
         TableField::LWTime2,
         "Standard port's second LW time: 0100 is the first, 0100, again: each time stands also "
         "for twelve hours later, so the table's two LW times are less than twelve hours apart, "
         "e.g. 0500 and 1100"},
        {[](SecondaryPortTable& t) { t.mhws = 5.3; }, TableField::MHWS,
         "MHWS, 5.3 m, is not above MHWN, 5.3 m: spring tides rise higher than neaps"},
        {[](SecondaryPortTable& t) { t.mhwn = 2; }, TableField::MHWN,
         "MHWN, 2 m, is not above MLWN, 2.1 m: high water stands above low water"},
        {[](SecondaryPortTable& t) { t.mlws = 2.2; }, TableField::MLWS,
         "MLWN, 2.1 m, is not above MLWS, 2.2 m: spring tides fall lower than neaps"},
    };
    for (const Case& c : cases) {
        SecondaryPortTable spoilt = table();
        c.spoil(spoilt);
        const PortDifferences worked = WorkOutDifferences(spoilt, tide());
        EXPECT_EQ(worked.refusals, (std::vector<TableRefusal>{{c.field, c.message}}));
        EXPECT_TRUE(worked.working.empty());
    }
}

TEST(SecondaryPortTable, TheStandardTideIsReadAsTheTidePanelReadsIt) {
    const StandardTideReading read = ReadStandardTide("1430", "6,1", "2040", "1.2");
    ASSERT_TRUE(read.tide);
    EXPECT_EQ(read.tide->hwMins, 14 * 60 + 30);
    EXPECT_EQ(read.tide->hwHeight, 6.1);
    EXPECT_EQ(read.tide->lwMins, 20 * 60 + 40);
    EXPECT_EQ(read.tide->lwHeight, 1.2);
    EXPECT_EQ(ReadStandardTide("2400", "6.1", "0615", "1.2").tide->hwMins, 0);
    EXPECT_EQ(ReadStandardTide("", "6.1", "2040", "1.2").refusal,
              "High water time on the tide panel: type the time as four figures, HHMM, e.g. 0930");
    EXPECT_EQ(ReadStandardTide("1430", "6.1", "2040", "x").refusal,
              "Low water height on the tide panel: 'x' is not a height: type the height in "
              "metres, from -5 to 20, e.g. 4.5");
    EXPECT_EQ(ReadStandardTide("1430", "1.2", "2040", "6.1").refusal,
              "High water must be higher than low water on the tide panel");
}

// The texts go into the tide panel's Differences and its own calculator takes them as meant.
TEST(SecondaryPortTable, TheTidePanelReadsTheDifferencesBackExactly) {
    struct Case {
        int minutes;
        int centimetres;
        const char* timeText;
        const char* heightText;
    };
    const Case cases[] = {
        {-16, -51, "-0016", "-0.51"},  {6, 4, "+0006", "+0.04"},       {0, 0, "0000", "0.00"},
        {-90, -150, "-0130", "-1.50"}, {720, 1000, "+1200", "+10.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeDifferenceText(c.minutes), c.timeText);
        EXPECT_EQ(HeightDifferenceText(c.centimetres), c.heightText);
        TideState state;
        state.PTimeHW = "1430";
        state.PHeightHW = "6.1";
        state.PTimeLW = "2040";
        state.PHeightLW = "1.2";
        state.DiffTimeHW = c.timeText;
        state.DiffHeightHW = c.heightText;
        state.DiffTimeLW = "0000";
        state.DiffHeightLW = "0";
        ASSERT_EQ(CalcDiff(state), std::nullopt) << c.timeText << ' ' << c.heightText;
        EXPECT_EQ(state.SecHWMins, 14 * 60 + 30 + c.minutes);
        EXPECT_DOUBLE_EQ(state.Tide.hwHeight, 6.1 + c.centimetres / 100.0);
    }
}

} // namespace
} // namespace ebbrane
