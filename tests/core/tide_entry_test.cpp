#include "core/tide_entry.h"

#include "dover.h"

#include <gtest/gtest.h>

#include <optional>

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
    state.DiffTimeHW = "0000";
    state.DiffHeightHW = "0";
    state.DiffTimeLW = "0000";
    state.DiffHeightLW = "0";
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

TEST(TideEntry, MidnightAs2400IsAcceptedOnlyForTheStandardPort) {
    TideState state = standardPort();
    state.PTimeHW = "2400";
    state.DiffTimeHW = "2400";
    const RejectedEntry refused = CalcDiff(state);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->box, &TideState::DiffTimeHW);
    EXPECT_EQ(refused->message, "'2400' is not a time: type four figures, HHMM, e.g. 0930");
    EXPECT_EQ(state.PTimeHW, "0000");
    EXPECT_EQ(state.StdHWMins, 0);
    EXPECT_EQ(state.DiffTimeHW, "");
}

TEST(TideEntry, RefusedTimeIsEmptiedAndEarlierValuesStay) {
    TideState state = standardPort();
    state.SecPort = SecPortChoice::No;
    state.PTimeLW = "-0100";
    state.StdLWMins = 123;
    const RejectedEntry refused = CalcRange(state);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->box, &TideState::PTimeLW);
    EXPECT_EQ(refused->message, "'-0100' is not a time: type four figures, HHMM, e.g. 0100");
    EXPECT_EQ(state.PTimeLW, "");
    EXPECT_EQ(state.StdHWMins, 570);
    EXPECT_EQ(state.StdLWMins, 123);
    EXPECT_EQ(state.WorkRange, "");
    EXPECT_EQ(state.PortName, "");
    EXPECT_FALSE(state.Tide.given);
}

TEST(TideEntry, FirstRefusedTimeEndsTheCalculation) {
    std::string TideState::*const fields[] = {&TideState::PTimeHW, &TideState::PTimeLW,
                                              &TideState::DiffTimeHW, &TideState::DiffTimeLW};
    for (const auto field : fields) {
        TideState state = standardPort();
        state.*field = "12a4";
        const RejectedEntry refused = CalcRange(state);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->box, field);
        EXPECT_EQ(refused->message, "'12a4' is not a time: type four figures, HHMM, e.g. 0930");
        EXPECT_EQ(state.*field, "");
        EXPECT_EQ(state.SecPortTimeHW, "");
        EXPECT_EQ(state.RangeType, "Standard");
        EXPECT_FALSE(state.Tide.given);
    }
}

// Every box of the tide panel, with what a sailor may mistype into it: the message at the
// box, what the box shows after, and no range, no secondary port's figures and no tide.
TEST(TideEntry, UnreadableEntriesAreRefusedWithAMessage) {
    struct Case {
        std::string TideState::*box;
        const char* typed;
        const char* shown; // the box after the calculator
        const char* message;
        std::string TideState::*marked = nullptr; // where the message stands, if elsewhere
    };
    const Case cases[] = {
        {&TideState::PTimeHW, "22:30", "",
         "'22:30' is not a time: type four figures, HHMM, e.g. 2230"},
        {&TideState::PTimeHW, "", "", "Type the time as four figures, HHMM, e.g. 0930"},
        {&TideState::PTimeLW, "abcd", "",
         "'abcd' is not a time: type four figures, HHMM, e.g. 0930"},
        {&TideState::PTimeLW, "2360", "", "'2360' is not a time: the minutes run from 00 to 59"},
        {&TideState::PTimeHW, "0975", "", "'0975' is not a time: the minutes run from 00 to 59"},
        {&TideState::PTimeHW, "99", "", "'99' is not a time: the minutes run from 00 to 59"},
        {&TideState::DiffTimeHW, "-0060", "",
         "'-0060' is not a time: the minutes run from 00 to 59"},
        {&TideState::DiffTimeLW, " 0080- ", "",
         "' 0080- ' is not a time: the minutes run from 00 to 59"},
        {&TideState::DiffTimeHW, "-", "", "'-' is not a time: type four figures, HHMM, e.g. 0930"},
        {&TideState::DiffTimeLW, "1300", "",
         "'1300' is more than 12 hours: a time difference is at most 1200, e.g. 0030- or 0015"},
        {&TideState::PHeightHW, "abc", "abc",
         "'abc' is not a height: type the height in metres, from -5 to 20, e.g. 4.5"},
        {&TideState::PHeightHW, "4.5m", "4.5m",
         "'4.5m' is not a height: type the height in metres, from -5 to 20, e.g. 4.5"},
        {&TideState::PHeightHW, "1e308", "1e308",
         "'1e308' is beyond a height: type the height in metres, from -5 to 20, e.g. 4.5"},
        {&TideState::PHeightHW, "nan", "nan",
         "'nan' is not a height: type the height in metres, from -5 to 20, e.g. 4.5"},
        {&TideState::PHeightLW, "", "", "Type the height in metres, from -5 to 20, e.g. 4.5"},
        {&TideState::PHeightLW, "-5.5", "-5.5",
         "'-5.5' is beyond a height: type the height in metres, from -5 to 20, e.g. 4.5"},
        {&TideState::PHeightLW, "4.6", "4.6", "High water must be higher than low water",
         &TideState::PHeightHW},
        {&TideState::PHeightLW, "4,5", "4,5", "High water must be higher than low water",
         &TideState::PHeightHW},
        {&TideState::DiffHeightHW, "", "",
         "Type the difference in metres, up to 10 either way, e.g. -0.3"},
        {&TideState::DiffHeightHW, "-10.5", "-10.5",
         "'-10.5' is beyond a height difference: type the difference in metres, up to 10 "
         "either way, e.g. -0.3"},
        {&TideState::DiffHeightLW, "inf", "inf",
         "'inf' is not a height difference: type the difference in metres, up to 10 either "
         "way, e.g. -0.3"},
        {&TideState::DiffHeightLW, "3.4", "3.4",
         "High water must be higher than low water at the secondary port",
         &TideState::DiffHeightHW},
    };
    for (const Case& c : cases) {
        TideState state = standardPort();
        state.*c.box = c.typed;
        const RejectedEntry refused = CalcRange(state);
        ASSERT_TRUE(refused) << c.typed;
        EXPECT_EQ(refused->box, c.marked != nullptr ? c.marked : c.box) << c.typed;
        EXPECT_EQ(refused->message, c.message) << c.typed;
        EXPECT_EQ(state.*c.box, c.shown) << c.typed;
        EXPECT_EQ(state.WorkRange, "") << c.typed;
        EXPECT_EQ(state.SecPortHeightHW, "") << c.typed;
        EXPECT_FALSE(state.Tide.given) << c.typed;
    }
}

TEST(TideEntry, ADecimalCommaReadsAsAPoint) {
    TideState state = standardPort();
    state.SecPort = SecPortChoice::No;
    state.PHeightHW = "4,5";
    state.PHeightLW = " 1,2 ";
    EXPECT_EQ(CalcRange(state), std::nullopt);
    EXPECT_EQ(state.WorkRange, "3.3");
    EXPECT_EQ(state.Tide.hwHeight, 4.5);
    EXPECT_EQ(state.Tide.lwHeight, 1.2);
}

TEST(TideEntry, HighWaterAtOrBelowLowWaterIsRefusedAndLeavesNoRange) {
    TideState state = standardPort();
    state.RangeType = "Secondary";
    state.WorkRange = "2.9";
    state.PHeightHW = "1.0";
    state.PHeightLW = "1.5";
    const RejectedEntry refused = ChooseSecPortNo(state);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->box, &TideState::PHeightHW);
    EXPECT_EQ(refused->message, "High water must be higher than low water");
    EXPECT_EQ(state.WorkRange, "");
    EXPECT_EQ(state.RangeType, "Secondary");
    EXPECT_EQ(state.PTimeHW, "930");
    EXPECT_FALSE(state.Tide.given);
}

// A rise or fall shorter than three hours or longer than nine is a time typed wrong: no tide
// is taken from it. Both times stay for the sailor to check.
TEST(TideEntry, HighAndLowWaterOutsideThreeToNineHoursAreNoTide) {
    struct Case {
        const char* name;
        const char* lowWater;
        const char* highWaterDifference;
        SecPortChoice secondary;
        std::string TideState::*box; // refused at, or none
        const char* apart;
    };
    const Case cases[] = {
        {"an hour", "1030", "0000", SecPortChoice::No, &TideState::PTimeLW, "1 h 00 min"},
        {"three hours", "1230", "0000", SecPortChoice::No, nullptr, ""},
        {"nine hours", "1830", "0000", SecPortChoice::No, nullptr, ""},
        {"nine hours and a quarter", "1845", "0000", SecPortChoice::No, &TideState::PTimeLW,
         "9 h 15 min"},
        {"a secondary port's, by its differences", "1545", "0400", SecPortChoice::Yes,
         &TideState::DiffTimeLW, "2 h 15 min"},
        {"the standard port's behind a secondary port", "1030", "0000", SecPortChoice::Yes,
         &TideState::PTimeLW, "1 h 00 min"},
    };
    for (const auto& c : cases) {
        TideState state = standardPort();
        state.PTimeLW = c.lowWater;
        state.DiffTimeHW = c.highWaterDifference;
        state.SecPort = c.secondary;
        const RejectedEntry refused = CalcRange(state);
        if (!c.box) {
            EXPECT_EQ(refused, std::nullopt) << c.name;
            EXPECT_TRUE(state.Tide.given) << c.name;
            continue;
        }
        ASSERT_TRUE(refused) << c.name;
        EXPECT_EQ(refused->box, c.box) << c.name;
        EXPECT_EQ(refused->message, std::string("High and low water are ") + c.apart +
                                        " apart: a tide rises or falls in 3 to 9 hours; check "
                                        "the times")
            << c.name;
        EXPECT_FALSE(state.Tide.given) << c.name;
        EXPECT_EQ(state.WorkRange, "") << c.name;
        EXPECT_EQ(state.PTimeLW, c.lowWater) << c.name;
    }
}

// A listed port's own tide may rise or fall in under three hours or over nine: a stand's
// second high water, a slight neap tide. On a boat's date its prediction has such a tide
// near, from any turn or stand it may be printed at to the next's, within the twenty minutes a
// typed time may differ, its table typed right is taken; without the date, at another date,
// at another port or shorter still, the rule holds.
TEST(TideEntry, AListedPortsOwnShortOrLongTideIsATideOnItsDate) {
    struct Case {
        const char* name;
        const char* port;
        const char* highWater;
        const char* lowWater;
        std::optional<std::int32_t> date;
        bool taken;
    };
    const Case cases[] = {
        {"Swanage's fall of 2 h 31 min on 6 May 2026", "Swanage Pier", "1549", "1820",
         daysOf(2026, 5, 6), true},
        {"the same without the date", "Swanage Pier", "1549", "1820", std::nullopt, false},
        {"the same a week later", "Swanage Pier", "1549", "1820", daysOf(2026, 5, 13), false},
        {"the same at Dover", "Dover", "1549", "1820", daysOf(2026, 5, 6), false},
        {"the same at a port not listed", "Nowhere", "1549", "1820", daysOf(2026, 5, 6), false},
        {"Port Ellen's fall of 10 h 53 min on 28 March 2026", "Port Ellen Islay", "0246", "1339",
         daysOf(2026, 3, 28), true},
        {"Port Ellen's low water two hours after its high water", "Port Ellen Islay", "0246",
         "0446", daysOf(2026, 3, 28), false},
    };
    for (const Case& c : cases) {
        TideState state;
        state.SPortName = c.port;
        state.SecPort = SecPortChoice::No;
        state.PTimeHW = c.highWater;
        state.PHeightHW = "1.6";
        state.PTimeLW = c.lowWater;
        state.PHeightLW = "0.2";
        state.BoatDate = c.date;
        const RejectedEntry refused = CalcRange(state);
        EXPECT_EQ(!refused, c.taken) << c.name;
        EXPECT_EQ(state.Tide.given, c.taken) << c.name;
        if (refused) {
            EXPECT_EQ(refused->box, &TideState::PTimeLW) << c.name;
        }
    }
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

TEST(TideEntry, EachBoxIsJudgedOnItsOwnAsItIsMended) {
    struct Case {
        std::string TideState::*box;
        const char* text;
        bool readable;
    };
    const Case cases[] = {
        {&TideState::PTimeHW, "0930", true},     {&TideState::PTimeHW, "9:30", false},
        {&TideState::PTimeLW, "2400", true},     {&TideState::DiffTimeHW, "0030-", true},
        {&TideState::DiffTimeHW, "2400", false}, {&TideState::PHeightHW, "4,5", true},
        {&TideState::PHeightLW, "x", false},     {&TideState::DiffHeightLW, "11", false},
        {&TideState::SPortName, "x", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntryRefusal(c.box, c.text).empty(), c.readable) << c.text;
    }
}

} // namespace
} // namespace ebbrane
