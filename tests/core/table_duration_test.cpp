#include "core/table_duration.h"

#include "core/tide_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace ebbrane {
namespace {

// A drawn curve from a high and low water in UT minutes, centred as the window centres it: on
// low water only when it comes first and is still to come.
TideCurve tide(int hwMins, double high, int lwMins, double low, int startUTMins = 0,
               int startBoatMins = 0) {
    TideCurve curve;
    curve.drawn = true;
    curve.startUTMins = static_cast<std::int16_t>(startUTMins);
    curve.startBoatMins = static_cast<std::int16_t>(startBoatMins);
    curve.hwMins = static_cast<std::int16_t>(hwMins);
    curve.lwMins = static_cast<std::int16_t>(lwMins);
    curve.fromHW = !(lwMins < hwMins && lwMins >= startUTMins);
    curve.refMins = curve.fromHW ? curve.hwMins : curve.lwMins;
    curve.highHeight = high;
    curve.lowHeight = low;
    curve.range = high - low;
    return curve;
}

TEST(TableDuration, IsTheTimeBetweenThePairAndATideLastsThreeToNineHours) {
    struct Case {
        int hwMins;
        int lwMins;
        int duration;
        bool isTide;
    };
    const Case cases[] = {
        {0, 300, 300, true},  {300, 0, 300, true},   {-200, 177, 377, true},
        {600, 600, 0, false}, {0, 179, 179, false},  {1500, 1320, 180, true},
        {0, 540, 540, true},  {-541, 0, 541, false},
    };
    for (const auto& c : cases) {
        const int duration = TableDurationMins(tide(c.hwMins, 4, c.lwMins, 0));
        EXPECT_EQ(duration, c.duration) << c.hwMins << ' ' << c.lwMins;
        EXPECT_EQ(IsTideDuration(duration), c.isTide) << duration;
    }
}

// Each taken at its occurrence nearest now, a table's pair may fall on two days: high water
// 0600 and low water 1200 seen at 19:00 are tomorrow's 0600 and today's 1200, still a tide
// of six hours.
TEST(TableDuration, KeepsThePairTogetherAcrossMidnight) {
    const TideCurve seenInTheEvening = tide(1800, 4, 720, 0, 1140, 1140);
    ASSERT_TRUE(seenInTheEvening.fromHW);
    EXPECT_EQ(TableDurationMins(seenInTheEvening), 360);
    EXPECT_NEAR(DurationHeight(seenInTheEvening, 660), 4, 1e-12);  // tomorrow's 0600
    EXPECT_NEAR(DurationHeight(seenInTheEvening, 1020), 0, 1e-12); // and its 1200
    EXPECT_EQ(TableDurationMins(tide(1800, 4, 720, 0)), 360);
}

TEST(DurationHeight, HalfCosinesOverTheTablesDurationAndTheRestOfTheCycle) {
    struct Case {
        const char* name;
        TideCurve curve;
        std::vector<std::pair<int, double>> heights; // minute of the curve, metres
    };
    // Between the pair h = hB + (hA - hB)(1 + cos πf)/2 from A to B; the half-cycle after it
    // lasts 745 minutes less the pair's. f = 0.2 there gives 2(1 - cos 36°) = 0.381966 above
    // low water, or 4 less that.
    const Case cases[] = {
        {"falling 5 h",
         tide(0, 4, 300, 0),
         {{0, 4}, {150, 2}, {215, 0.741359}, {300, 0}, {389, 0.381966}}},
        {"rising 5 h", tide(300, 4, 0, 0), {{0, 0}, {150, 2}, {300, 4}, {389, 3.618034}}},
        // 188 of 377 minutes: 2 ± 2 cos(π 188/377).
        {"falling 6 h 17 min", tide(0, 4, 377, 0), {{0, 4}, {188, 2.008333}, {377, 0}, {561, 2}}},
        {"rising 6 h 17 min", tide(377, 4, 0, 0), {{0, 0}, {188, 1.991667}, {377, 4}, {561, 2}}},
        // The next half-cycle lasts 325 minutes; 65 of them is f = 0.2.
        {"falling 7 h", tide(0, 4, 420, 0), {{0, 4}, {210, 2}, {420, 0}, {485, 0.381966}}},
        {"rising 7 h", tide(420, 4, 0, 0), {{0, 0}, {210, 2}, {420, 4}, {485, 3.618034}}},
        // Both before the curve: 40 minutes into the 385 back from low water it is
        // 3.2 - 2.3(1 + cos(π 40/385))/2; high water again at 845, 345 minutes on.
        {"secondary port, both before the start",
         tide(100, 3.2, 460, 0.9, 500, 560),
         {{0, 0.960717}, {345, 3.2}, {525, 2.05}}},
        // Both after the start: the curve opens 295 minutes into the 395 from the high water
        // at 305 (1050 less 745) down to the low water at 700: 1.3 + 3.8(1 + cos(π 295/395))/2.
        {"secondary port, both after the start",
         tide(1050, 5.1, 700, 1.3, 600, 660),
         {{0, 1.869920}, {100, 1.3}, {275, 3.2}, {450, 5.1}}},
    };
    for (const auto& c : cases) {
        for (const auto& [minute, metres] : c.heights) {
            EXPECT_NEAR(DurationHeight(c.curve, minute), metres, 1e-6)
                << c.name << " minute " << minute;
        }
    }
}

TEST(LargestDurationGap, IsTheWorkedFiveHourTide) {
    // HW 0000 4.0 m, LW 0500 0.0 m. At low water the shown curve is still 2(1 + cos 2.5) =
    // 0.40 m up; at 03:35 it stands at 4 - 2(1 - cos(215/120)) = 1.5618 m against
    // 2(1 + cos(π 215/300)) = 0.7414 m by the table's duration.
    const TideCurve curve = tide(0, 4, 300, 0);
    EXPECT_NEAR(CurveHeight(curve, 300), 0.3977, 1e-4);
    EXPECT_EQ(DurationHeight(curve, 300), 0);
    EXPECT_NEAR(CurveHeight(curve, 215), 1.5618, 1e-4);
    EXPECT_NEAR(DurationHeight(curve, 215), 0.7414, 1e-4);

    const auto gap = LargestDurationGap(curve);
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->minute, 215);
    EXPECT_NEAR(gap->metres, 0.8205, 1e-4);
}

TEST(LargestDurationGap, OnATieIsTheEarliest) {
    // Slack water: both curves stay at 2 m, so every minute ties at no gap.
    const auto gap = LargestDurationGap(tide(0, 2, 300, 2));
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->minute, 0);
    EXPECT_EQ(gap->metres, 0);
}

TEST(DurationCaution, WarnsWhereTheShownCurveIsATenthOfAMetreOut) {
    struct Case {
        const char* name;
        TideCurve curve;
        const char* caution;
    };
    // Largest gaps worked minute by minute: 6 h 28 min (388) gives 0.105 m at minute 247, the
    // shown curve below; 6 h 27 min gives 0.095 m and 6 h 17 min 0.086 m, both too little to
    // mention. 3 h gives 2.37 m at minute 153, 9 h 1.88 m at minute 577.
    const Case cases[] = {
        {"worked five hours", tide(0, 4, 300, 0),
         "Caution: high and low water are 5 h 00 min apart in the table; the curve assumes "
         "6 h 17 min and may show up to 0.82 m too much water near 03:35."},
        {"on summer time", tide(0, 4, 300, 0, 0, 60),
         "Caution: high and low water are 5 h 00 min apart in the table; the curve assumes "
         "6 h 17 min and may show up to 0.82 m too much water near 04:35."},
        {"rising five hours", tide(300, 4, 0, 0),
         "Caution: high and low water are 5 h 00 min apart in the table; the curve assumes "
         "6 h 17 min and may show up to 0.82 m too little water near 03:35."},
        {"the curve's own duration", tide(0, 4, 377, 0), ""},
        {"just short", tide(0, 4, 387, 0), ""},
        {"just enough", tide(0, 4, 388, 0),
         "Caution: high and low water are 6 h 28 min apart in the table; the curve assumes "
         "6 h 17 min and may show up to 0.10 m too little water near 04:07."},
        {"shortest tide", tide(0, 4, 180, 0),
         "Caution: high and low water are 3 h 00 min apart in the table; the curve assumes "
         "6 h 17 min and may show up to 2.37 m too much water near 02:33."},
        {"longest tide", tide(0, 4, 540, 0),
         "Caution: high and low water are 9 h 00 min apart in the table; the curve assumes "
         "6 h 17 min and may show up to 1.88 m too much water near 09:37."},
        {"too short", tide(0, 4, 179, 0),
         "Caution: high and low water are 2 h 59 min apart in the table; check the times."},
        {"too long", tide(541, 4, 0, 0),
         "Caution: high and low water are 9 h 01 min apart in the table; check the times."},
        {"at the same time", tide(600, 4, 600, 0),
         "Caution: high and low water are 0 h 00 min apart in the table; check the times."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DurationCaution(c.curve), c.caution) << c.name;
    }
}

TEST(DurationCaution, NothingToCompareWithoutACurveATideOrALowWaterHeight) {
    TideCurve notDrawn = tide(0, 4, 300, 0);
    notDrawn.drawn = false;
    const TideCurve noTide = tide(0, 4, 600, 0);
    // A curve drawn from high water could do without a low water height.
    const TideCurve noLowHeight = tide(0, 4, 300, std::nan(""));

    EXPECT_TRUE(std::isnan(DurationHeight(notDrawn, 0)));
    EXPECT_FALSE(LargestDurationGap(notDrawn));
    EXPECT_EQ(DurationCaution(notDrawn), "");

    EXPECT_TRUE(std::isnan(DurationHeight(noTide, 0)));
    EXPECT_FALSE(LargestDurationGap(noTide));
    // Times to check, but no curve to caution about.
    TideCurve noTideNotDrawn = noTide;
    noTideNotDrawn.drawn = false;
    EXPECT_EQ(DurationCaution(noTideNotDrawn), "");

    ASSERT_TRUE(noLowHeight.fromHW);
    EXPECT_TRUE(std::isnan(DurationHeight(noLowHeight, 0)));
    EXPECT_FALSE(LargestDurationGap(noLowHeight));
    EXPECT_EQ(DurationCaution(noLowHeight), "");
}

} // namespace
} // namespace ebbrane
