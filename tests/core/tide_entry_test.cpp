#include "core/tide_entry.h"

#include "dover.h"

#include <gtest/gtest.h>

#include <optional>

// The tide panel worked out: the range, the secondary port's times and heights, the tide
// accepted.

namespace ebbrane {
namespace {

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

// Choosing a secondary port, its differences typed or not, leaves the tide accepted standing,
// curve, depth and alarm, until the next calculation is accepted or refused. Without
// differences the calculation names what is missing.
TEST(TideEntry, ChoosingYesKeepsTheTideUntilTheNextCalculation) {
    for (const bool typed : {false, true}) {
        TideState state = standardPort();
        if (!typed) {
            state.DiffTimeHW.clear();
            state.DiffHeightHW.clear();
            state.DiffTimeLW.clear();
            state.DiffHeightLW.clear();
        }
        ASSERT_EQ(ChooseSecPortNo(state), std::nullopt);
        const AcceptedTide accepted = state.Tide;
        ASSERT_TRUE(accepted.given);
        ChooseSecPortYes(state);
        EXPECT_EQ(state.Tide, accepted) << typed;

        const RejectedEntry refused = CalcRange(state);
        EXPECT_EQ(refused.has_value(), !typed);
        if (!typed) {
            EXPECT_EQ(*refused, (Refusal{&TideState::DiffTimeHW,
                                         "Type a secondary port's differences, or choose No"}));
            EXPECT_FALSE(state.Tide.given);
        }
    }
    // One difference typed, the others are the ones missing.
    TideState state = standardPort();
    state.DiffTimeHW = "0030";
    state.DiffTimeLW.clear();
    ChooseSecPortYes(state);
    EXPECT_EQ(CalcRange(state),
              (Refusal{&TideState::DiffTimeLW, "Type the time as four figures, HHMM, e.g. 0930"}));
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
        EXPECT_EQ(state.Tide.hwMins, c.sum);
    }
}

// The curve and the depth follow the tide the calculator accepted, not a box edited since.
TEST(TideEntry, TheAcceptedTideIsWhatTheCalculatorRead) {
    TideState state = standardPort();
    state.SecPort = SecPortChoice::No;
    ASSERT_EQ(CalcRange(state), std::nullopt);
    const TideEntries read{"Dover",
                           "Ramsgate",
                           SecPortChoice::No,
                           {"0930", "4.5", "1545", "1.2"},
                           {"0000", "0", "0000", "0"}};
    const AcceptedTide dover{true, 570, 945, 4.5, 1.2, 3.3, 0, 0, 0, 0, {}, read};
    EXPECT_EQ(state.Tide, dover);
    EXPECT_TRUE(EntriesUnchanged(state));
    state.PHeightHW = "5.5";
    EXPECT_EQ(state.Tide.hwHeight, 4.5);
    EXPECT_FALSE(EntriesUnchanged(state));

    ChooseSecPortYes(state);
    EXPECT_EQ(state.Tide, dover);
    state.DiffTimeHW = "-30";
    state.DiffHeightHW = "-0.3";
    state.DiffTimeLW = "+0015";
    state.DiffHeightLW = "+0.1";
    ASSERT_EQ(CalcRange(state), std::nullopt);
    EXPECT_EQ(state.Tide.hwMins, 540);
    EXPECT_EQ(state.Tide.lwMins, 960);
    EXPECT_EQ(state.Tide.hwHeight, 5.2);
    EXPECT_EQ(state.Tide.lwHeight, 1.3);
    EXPECT_EQ(state.Tide.range, 3.9);
}

// Differences interpolated from a port's table hold for the tide they were worked out for:
// the next tide on the panel with the same differences still in their boxes is refused, by
// either calculator, until they are worked out again or typed over by hand.
TEST(TideEntry, DifferencesWorkedOutForOneTideAreRefusedForAnother) {
    TideState state = standardPort();
    state.DiffTimeHW = "-16";
    state.DiffHeightHW = "-0.51";
    state.DiffTimeLW = "+0006";
    state.DiffHeightLW = "+0.04";
    ASSERT_EQ(CalcWorkedDifferences(state), std::nullopt);
    EXPECT_EQ(state.SecPortTimeHW, "0914");
    EXPECT_EQ(CalcDiff(state), std::nullopt); // the same tide again

    state.PHeightHW = "5.1";
    const RejectedEntry refused = CalcDiff(state);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->box, &TideState::DiffTimeHW);
    EXPECT_EQ(refused->message,
              "These differences were worked out from the port's table for high water 0930 "
              "4.5 m and low water 1545 1.2 m: work them out again for this tide");
    EXPECT_FALSE(state.Tide.given);
    EXPECT_EQ(state.SecPortHeightHW, "");
    EXPECT_EQ(CalcRange(state), refused);

    // Worked out again for this tide, or a difference typed over by hand: the sailor's own.
    ASSERT_EQ(CalcWorkedDifferences(state), std::nullopt);
    EXPECT_EQ(state.SecPortHeightHW, "4.59");
    state.PHeightHW = "4.5";
    state.DiffHeightHW = "-0.50";
    EXPECT_EQ(CalcDiff(state), std::nullopt);
    EXPECT_EQ(state.SecPortHeightHW, "4");
}

} // namespace
} // namespace ebbrane
