#include "core/tide_entry.h"

#include "dover.h"

#include <gtest/gtest.h>

#include <string>

// The tide panel's entries the calculator cannot read, refused with a message at their box.

namespace ebbrane {
namespace {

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
