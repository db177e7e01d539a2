#include "core/following_tides.h"

#include "core/entry_reading.h"
#include "core/tide_curve.h"
#include "dover.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ebbrane {
namespace {

TEST(AcceptFollowingTides, PlacesEachAfterTheOneBeforeAsATablePageRunsOn) {
    TideState state = dover(); // high water 1200 4.5 m, low water 1815 1.2 m
    EXPECT_TRUE(FollowingTideIsHigh(state.Tide, 0));
    EXPECT_FALSE(FollowingTideIsHigh(state.Tide, 1));
    std::vector<TypedTide> typed{{"0040", "4,7"}, {"0700", "1.0"}, {"", ""}, {"", ""}};
    ASSERT_EQ(AcceptFollowingTides(state, typed), std::nullopt);

    // 0040 is after midnight, 6 h 25 min after the low water; 0700 6 h 20 min after that.
    const std::vector<FollowingTide> expected{{true, 385, 4.7, {"0040", "4,7"}},
                                              {false, 765, 1.0, {"0700", "1.0"}}};
    EXPECT_EQ(state.Tide.following, expected);

    // The curve runs through them, and a new calculation starts without them.
    ReckonCurve(state, "22:00:00");
    EXPECT_DOUBLE_EQ(CurveHeight(state.Curve, 160), 4.7); // 00:40
    EXPECT_DOUBLE_EQ(CurveHeight(state.Curve, 540), 1.0); // 07:00
    ASSERT_EQ(CalcRange(state), std::nullopt);
    EXPECT_TRUE(state.Tide.following.empty());
}

TEST(AcceptFollowingTides, TheRowsRunFromTheLaterOfThePair) {
    const TideState lowWaterLater = dover("1200", "1815");
    const TideState highWaterLater = dover("1500", "1100");
    EXPECT_TRUE(FollowingTideIsHigh(lowWaterLater.Tide, 2));
    EXPECT_FALSE(FollowingTideIsHigh(highWaterLater.Tide, 0));
    EXPECT_TRUE(FollowingTideIsHigh(highWaterLater.Tide, 1));
}

TEST(AcceptFollowingTides, ASecondaryPortTakesItsDifferences) {
    TideState state = ramsgate(); // HW +0020 -1.6 m, LW +0010 -0.6 m: 1220 2.9 m, 1825 0.6 m
    std::vector<TypedTide> typed{{"0040", "4.7"}, {"0700", "1.0"}};
    ASSERT_EQ(AcceptFollowingTides(state, typed), std::nullopt);
    const std::vector<FollowingTide> expected{{true, 395, 3.1, {"0040", "4.7"}},
                                              {false, 765, 0.4, {"0700", "1.0"}}};
    EXPECT_EQ(state.Tide.following, expected);
}

TEST(AcceptFollowingTides, RefusesWhatCannotBeTheNextTides) {
    struct Case {
        const char* name;
        std::vector<TypedTide> typed;
        FollowingRefusal refusal;
        const char* timeAfter; // the refused row's time box afterwards
    };
    const Case cases[] = {
        {"a time that is no time",
         {{"0040", "4.7"}, {"25:00", "1.0"}},
         {1, false, TimeRefusal("25:00")},
         ""},
        {"minutes past 59",
         {{"0040", "4.7"}, {"0675", "1.0"}},
         {1, false, "'0675' is not a time: the minutes run from 00 to 59"},
         ""},
        {"a height that cannot be read",
         {{"0040", "4.7m"}},
         {0, true, ReadHeight("4.7m").refusal},
         "0040"},
        {"a gap between rows",
         {{"0040", "4.7"}, {"", ""}, {"1300", "4.9"}},
         {1, false, TimeRefusal("")},
         ""},
        {"too soon after the tide before",
         {{"1900", "4.7"}},
         {0, false,
          "0 h 45 min after the tide before: a tide rises or falls in 3 to 9 hours; "
          "check the times"},
         "1900"},
        {"too long after",
         {{"0430", "4.7"}},
         {0, false,
          "10 h 15 min after the tide before: a tide rises or falls in 3 to 9 hours; "
          "check the times"},
         "0430"},
        {"a high water no higher than the low water before",
         {{"0040", "1.2"}},
         {0, true, "A high water must be higher than the low water before it"},
         "0040"},
        {"a low water no lower than the high water before",
         {{"0040", "4.7"}, {"0700", "4.7"}},
         {1, true, "A low water must be lower than the high water before it"},
         "0700"},
    };
    for (const auto& c : cases) {
        TideState state = dover();
        std::vector<TypedTide> good{{"0040", "4.7"}};
        ASSERT_EQ(AcceptFollowingTides(state, good), std::nullopt);
        std::vector<TypedTide> typed = c.typed;
        EXPECT_EQ(AcceptFollowingTides(state, typed), c.refusal) << c.name;
        EXPECT_EQ(typed[c.refusal.row].time, c.timeAfter) << c.name;
        // Refused, the curve goes back to the pair alone: nothing half read is drawn.
        EXPECT_TRUE(state.Tide.following.empty()) << c.name;
    }
}

// Swanage's page for 6 May 2026: after the morning's high water the stand's dip to 1.4 m, its
// second high water under two hours later and the low water two and a half hours after that.
// Its own prediction has them that day; without the boat's date the 3-to-9-hour rule holds.
TEST(AcceptFollowingTides, AListedPortsOwnShortTidesFollowOnTheirDate) {
    for (const std::optional<std::int32_t> date :
         {std::optional<std::int32_t>(daysOf(2026, 5, 6)), std::optional<std::int32_t>()}) {
        TideState state =
            typedTable("Swanage Pier", "0935", "1.6", "0603", "0.8", daysOf(2026, 5, 6));
        state.BoatDate = date;
        std::vector<TypedTide> typed{{"1351", "1.4"}, {"1549", "1.6"}, {"1820", "1.1"}};
        const auto refused = AcceptFollowingTides(state, typed);
        if (date) {
            EXPECT_EQ(refused, std::nullopt);
            EXPECT_EQ(state.Tide.following.size(), 3U);
        } else {
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->row, 1U);
            EXPECT_TRUE(state.Tide.following.empty());
        }
    }
}

TEST(AcceptFollowingTides, NeedsACalculatedTide) {
    TideState state;
    std::vector<TypedTide> typed{{"0040", "4.7"}};
    const auto refused = AcceptFollowingTides(state, typed);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, "Work out the tide on the tide panel first");
    EXPECT_TRUE(state.Tide.following.empty());
}

} // namespace
} // namespace ebbrane
