#include "core/tide_entry.h"

#include <gtest/gtest.h>

namespace ebbrane {
namespace {

TideState standardPort() {
    TideState state;
    state.SPortName = "Dover";
    state.SecPortName = "Ramsgate";
    state.PHeightHW = "4.5";
    state.PHeightLW = "1.2";
    state.PTimeHW = "930";
    state.PTimeLW = "1545";
    return state;
}

TEST(TideEntry, StandardPortOnly) {
    TideState state = standardPort();
    EXPECT_EQ(ChooseSecPortNo(state), std::nullopt);
    EXPECT_FALSE(state.DifferencesShown);
    EXPECT_EQ(state.WorkRange, "3.3");
    EXPECT_EQ(state.RangeType, "Standard");
    EXPECT_EQ(state.PTimeHW, "0930");
    EXPECT_EQ(state.StdHWMins, 570);
    EXPECT_EQ(state.StdLWMins, 945);
    EXPECT_EQ(state.PortName, "Dover");
}

TEST(TideEntry, SecondaryPort) {
    TideState state = standardPort();
    state.DiffTimeHW = "-30";
    state.DiffHeightHW = "-0.3";
    state.DiffTimeLW = "+0015";
    state.DiffHeightLW = "+0.1";
    ChooseSecPortYes(state);
    EXPECT_EQ(state.RangeType, "Sec.");
    EXPECT_EQ(CalcRange(state), std::nullopt);
    EXPECT_EQ(state.DiffTimeHW, "0030-");
    EXPECT_EQ(state.DiffTimeLW, "0015");
    EXPECT_EQ(state.SecHWMins, 540);
    EXPECT_EQ(state.SecLWMins, 960);
    EXPECT_EQ(state.SecPortTimeHW, "0900");
    EXPECT_EQ(state.SecPortTimeLW, "1600");
    EXPECT_EQ(state.SecPortHeightHW, "4.2");
    EXPECT_EQ(state.SecPortHeightLW, "1.3");
    EXPECT_EQ(state.WorkRange, "2.9");
    EXPECT_EQ(state.RangeType, "Secondary");
    EXPECT_EQ(state.PortName, "Ramsgate");
}

TEST(TideEntry, ChoosingYesEmptiesTheRangeAndShowsTheDifferences) {
    TideState state = standardPort();
    ChooseSecPortNo(state);
    ChooseSecPortYes(state);
    EXPECT_TRUE(state.DifferencesShown);
    EXPECT_EQ(state.WorkRange, "");
    EXPECT_EQ(state.RangeType, "Sec.");
}

TEST(TideEntry, MidnightAs2400IsAcceptedOnlyForTheStandardPort) {
    TideState state = standardPort();
    state.PTimeHW = "2400";
    state.DiffTimeHW = "2400";
    EXPECT_EQ(CalcDiff(state), TimeEntry::DiffTimeHW);
    EXPECT_EQ(state.PTimeHW, "0000");
    EXPECT_EQ(state.StdHWMins, 0);
    EXPECT_EQ(state.DiffTimeHW, "");
}

TEST(TideEntry, RejectedTimeIsEmptiedAndEarlierValuesStay) {
    TideState state = standardPort();
    state.SecPort = SecPortChoice::No;
    state.PTimeLW = "-0100";
    state.StdLWMins = 123;
    EXPECT_EQ(CalcRange(state), TimeEntry::PTimeLW);
    EXPECT_EQ(state.PTimeLW, "");
    EXPECT_EQ(state.StdHWMins, 570);
    EXPECT_EQ(state.StdLWMins, 123);
    EXPECT_EQ(state.WorkRange, "3.3");
    EXPECT_EQ(state.PortName, "");
}

TEST(TideEntry, FirstRejectedTimeEndsTheCalculation) {
    const std::pair<TimeEntry, std::string TideState::*> entries[] = {
        {TimeEntry::PTimeHW, &TideState::PTimeHW},
        {TimeEntry::PTimeLW, &TideState::PTimeLW},
        {TimeEntry::DiffTimeHW, &TideState::DiffTimeHW},
        {TimeEntry::DiffTimeLW, &TideState::DiffTimeLW},
    };
    for (const auto& [entry, field] : entries) {
        TideState state = standardPort();
        state.*field = "12a4";
        EXPECT_EQ(CalcRange(state), entry);
        EXPECT_EQ(state.*field, "");
        EXPECT_EQ(state.SecPortTimeHW, "");
        EXPECT_EQ(state.RangeType, "Standard");
    }
}

TEST(TideEntry, NegativeStandardRangeStopsSilently) {
    TideState state = standardPort();
    state.RangeType = "Secondary";
    state.PHeightHW = "1.0";
    state.PHeightLW = "1.5";
    state.PTimeHW = "930";
    EXPECT_EQ(ChooseSecPortNo(state), std::nullopt);
    EXPECT_EQ(state.WorkRange, "-0.5");
    EXPECT_EQ(state.RangeType, "Secondary");
    EXPECT_EQ(state.PTimeHW, "930");
    EXPECT_EQ(state.StdHWMins, 0);
}

TEST(TideEntry, SecondaryTimesWrapIntoTheDayButTheSumsDoNot) {
    struct Case {
        const char* standard;
        const char* difference;
        int sum;
        const char* shown;
    };
    const Case cases[] = {{"0010", "0030-", -20, "2340"}, {"2350", "0020", 1450, "0010"}};
    for (const auto& c : cases) {
        TideState state = standardPort();
        state.PTimeHW = c.standard;
        state.DiffTimeHW = c.difference;
        EXPECT_EQ(CalcDiff(state), std::nullopt);
        EXPECT_EQ(state.SecHWMins, c.sum);
        EXPECT_EQ(state.SecPortTimeHW, c.shown);
    }
}

TEST(TideEntry, EmptyTimesAndHeightsReadAsZero) {
    TideState state;
    state.SecPort = SecPortChoice::No;
    state.PHeightHW = "4.5m";
    EXPECT_EQ(CalcRange(state), std::nullopt);
    EXPECT_EQ(state.PTimeHW, "0000");
    EXPECT_EQ(state.PTimeLW, "0000");
    EXPECT_EQ(state.WorkRange, "4.5");
}

TEST(TideEntry, HeightsTooLargeToHoldLeaveNoRange) {
    TideState state = standardPort();
    state.PHeightHW = "1e999";
    state.DiffHeightHW = "-1e999";
    EXPECT_EQ(CalcDiff(state), std::nullopt);
    EXPECT_EQ(state.SecPortHeightHW, "nan");
    EXPECT_EQ(state.WorkRange, "");
}

} // namespace
} // namespace ebbrane
