#include "core/tide_entry.h"

#include "dover.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

// How far apart high and low water may be typed: three to nine hours, or a listed port's own
// short or long tide on its date.

namespace ebbrane {
namespace {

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

} // namespace
} // namespace ebbrane
