#include "core/clock_texts.h"

#include <gtest/gtest.h>

namespace ebbrane {
namespace {

struct CheckCase {
    const char* before;
    const char* after;
    int mins;
    int bad;
    int neg;
};

TEST(CheckTime24, NormalisesAndReadsTideTableTimes) {
    const CheckCase cases[] = {
        {"", "0000", 0, 0, 0},
        {"-", "0000", 0, 0, -1},
        {"5", "0005", 5, 0, 0},
        {"12", "0012", 12, 0, 0},
        {"930", "0930", 570, 0, 0},
        {"0930", "0930", 570, 0, 0},
        {"2359", "2359", 1439, 0, 0},
        {"2400", "2400", 0, 1, 0},
        // Minutes past 59 are a slip of the finger, not another time.
        {"1275", "1275", 0, 1, 0},
        {"0975", "0975", 0, 1, 0},
        {"0960", "0960", 0, 1, 0},
        {"99", "0099", 0, 1, 0},
        {"-0075", "0075", 0, 1, -1},
        {"1.75", "1.75", 0, 1, 0},
        {"0959", "0959", 599, 0, 0},
        {"-30", "0030-", -30, 0, -1},
        {"0030-", "0030-", -30, 0, -1},
        {"+0100", "0100", 60, 0, 0},
        {"-+0030", "0030", 30, 0, 0},
        {"12345", "12345", 0, 1, 0},
        {"1.30", "1.30", 90, 0, 0},
        // Not numbers: rejected rather than read as something the sailor did not type.
        {"12a4", "12a4", 0, 1, 0},
        {"1:30", "1:30", 0, 1, 0},
        {"-1 3", "01 3", 0, 1, -1},
        {"é", "000é", 0, 1, 0},
        {"1e3", "01e3", 0, 1, 0},
        {"0e-9", "0e-9", 0, 1, 0},
        {"1.2.", "1.2.", 0, 1, 0},
        // Blanks around the digits do not shift them.
        {"930 ", "0930", 570, 0, 0},
        {" -30 ", "0030-", -30, 0, -1},
    };
    for (const auto& c : cases) {
        TideState state;
        state.TimeMins = 999;
        state.TimeBad = 7;
        state.TimeText = c.before;
        CheckTime24(state);
        EXPECT_EQ(state.TimeText, c.after) << '"' << c.before << '"';
        EXPECT_EQ(state.TimeMins, c.mins) << '"' << c.before << '"';
        EXPECT_EQ(state.TimeBad, c.bad) << '"' << c.before << '"';
        EXPECT_EQ(state.TimeNeg, c.neg) << '"' << c.before << '"';
    }
}

TEST(RevertTime, WritesHhmm) {
    const std::pair<int, const char*> cases[] = {{0, "0000"},   {5, "0005"},   {59, "0059"},
                                                 {60, "0100"},  {300, "0500"}, {545, "0905"},
                                                 {795, "1315"}, {1439, "2359"}};
    for (const auto& [mins, text] : cases) {
        TideState state;
        state.TimeMins = static_cast<std::int16_t>(mins);
        RevertTime(state);
        EXPECT_EQ(state.TimeText, text) << mins;
    }
}

TEST(Time2Secs, ReadsTheClock) {
    const std::pair<const char*, double> cases[] = {
        {"00:00:00", 0}, {"12:34:56", 45296}, {"23:59:59", 86399}, {"9:05:07", 32707}, {"", 0}};
    for (const auto& [clock, secs] : cases) {
        TideState state;
        state.ClockText = clock;
        Time2Secs(state);
        EXPECT_EQ(state.Secs, secs) << clock;
    }
}

TEST(Secs2Time, WritesTheClockAndLeavesTheSeconds) {
    const std::pair<double, const char*> cases[] = {
        {0, "00:00:00"},    {5, "00:00:05"},     {65, "00:01:05"},    {3599, "00:59:59"},
        {3600, "01:00:00"}, {45296, "12:34:56"}, {86399, "23:59:59"}, {-1, "00:00:00"}};
    for (const auto& [secs, clock] : cases) {
        TideState state;
        state.Secs = secs;
        Secs2Time(state);
        EXPECT_EQ(state.ClockText, clock) << secs;
    }
    TideState state;
    state.Secs = 45296;
    Secs2Time(state);
    EXPECT_EQ(state.Secs, 56);
}

TEST(WrapIntoDay, KeepsMinutesWithinTheDay) {
    EXPECT_EQ(WrapIntoDay(-20), 1420);
    EXPECT_EQ(WrapIntoDay(1450), 10);
    EXPECT_EQ(WrapIntoDay(1440), 0);
    EXPECT_EQ(WrapIntoDay(-1440), 0);
    EXPECT_EQ(WrapIntoDay(539), 539);
}

TEST(HoursMinutesText, WritesTheTimeOfDay) {
    const std::pair<int, const char*> cases[] = {{0, "00:00"},    {5, "00:05"},    {1307, "21:47"},
                                                 {1439, "23:59"}, {1440, "00:00"}, {-13, "23:47"},
                                                 {2000, "09:20"}};
    for (const auto& [mins, text] : cases) {
        EXPECT_EQ(HoursMinutesText(mins), text) << mins;
    }
}

// The computer's own offset from UT chooses the boat's clock at start, and a choice that
// differs from it is remarked on.
TEST(ComputerClock, FollowsTheComputersOffsetFromUt) {
    struct Case {
        int offsetSecs;
        ClockChoice kept;
        const char* remarkOnUT;
        const char* remarkOnBST;
    };
    const Case cases[] = {
        {0, ClockChoice::UT, "", "This computer keeps UT"},
        {3600, ClockChoice::BST, "This computer keeps BST (UT+1)", ""},
        {7200, ClockChoice::DST, "This computer keeps DST (UT+2)",
         "This computer keeps DST (UT+2)"},
        {-18000, ClockChoice::UT, "This computer keeps UT-5", "This computer keeps UT-5"},
        {19800, ClockChoice::UT, "This computer keeps UT+5:30", "This computer keeps UT+5:30"},
        {3 * 3600, ClockChoice::UT, "This computer keeps UT+3", "This computer keeps UT+3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputerClock(c.offsetSecs), c.kept) << c.offsetSecs;
        EXPECT_EQ(ClockRemark(ClockChoice::UT, c.offsetSecs), c.remarkOnUT) << c.offsetSecs;
        EXPECT_EQ(ClockRemark(ClockChoice::BST, c.offsetSecs), c.remarkOnBST) << c.offsetSecs;
    }
}

} // namespace
} // namespace ebbrane
