#include "core/typed_tides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ebbrane {
namespace {

constexpr CurveTide high(int mins, double metres) {
    return {mins, metres, true};
}
constexpr CurveTide low(int mins, double metres) {
    return {mins, metres, false};
}

TEST(NeighbourPair, TakesHighAndLowWaterLessThanTwelveHoursApart) {
    struct Case {
        const char* name;
        int hwMins;
        int lwMins;
        CurveTide first;
        CurveTide second;
    };
    const Case cases[] = {
        {"high water first", 720, 1095, high(720, 4), low(1095, 1)},
        {"low water first", 900, 660, low(660, 1), high(900, 4)},
        {"low water the evening before", 25, 1095, low(-345, 1), high(25, 4)},
        {"high water the day after", 1410, 345, high(1410, 4), low(1785, 1)},
        {"a secondary port's time past midnight", 1450, 1815, high(1450, 4), low(1815, 1)},
    };
    for (const auto& c : cases) {
        const TidePair pair = NeighbourPair(c.hwMins, 4, c.lwMins, 1);
        EXPECT_EQ(pair.first, c.first) << c.name;
        EXPECT_EQ(pair.second, c.second) << c.name;
        EXPECT_EQ(PairDurationMins(c.hwMins, c.lwMins), c.second.mins - c.first.mins) << c.name;
    }
    EXPECT_EQ(PairDurationMins(1080, 440), 640); // 1800 and 0720: ten hours forty, no tide
    EXPECT_FALSE(IsTideDuration(PairDurationMins(1080, 440)));
    EXPECT_EQ(PairDurationMins(60, 10), 50);
}

TEST(PlacePairNear, PutsThePairsMiddleNearestTheClock) {
    struct Case {
        const char* name;
        int hwMins;
        int lwMins;
        int nowMins;
        int firstMins;
        int secondMins;
    };
    const Case cases[] = {
        // At 12:30, just after the morning's high water, the next low water is 1815 and the next
        // high water 0025: tonight's, not this morning's seventeen hours from its low water.
        {"just after a high water", 25, 1095, 750, 1095, 1465},
        {"the night's tide entered in the evening", 30, 405, 1229, 1470, 1845},
        {"high water just past", 580, 955, 600, 580, 955},
        {"summer time just after midnight, UT the evening before", 1410, 345, -20, -30, 345},
        {"half a day from the middle takes the later", 0, 360, 900, 1440, 1800},
        {"just short of half a day keeps the earlier", 0, 360, 899, 0, 360},
    };
    for (const auto& c : cases) {
        const TidePair pair = PlacePairNear(NeighbourPair(c.hwMins, 4, c.lwMins, 1), c.nowMins);
        EXPECT_EQ(pair.first.mins, c.firstMins) << c.name;
        EXPECT_EQ(pair.second.mins, c.secondMins) << c.name;
    }
}

// Worked by hand: high water 1200 at 4.5 m and low water 1800 at 1.2 m, six hours apart, so
// the rise before and after them lasts 12 h 25 min less six hours, 6 h 25 min. Half a cosine
// is at 3/4 of its way a third of the way along, at 0.9045 a fifth and 0.6545 two fifths.
TEST(TideHeightAt, HalfCosinesThroughThePairAndBeyond) {
    const std::vector<CurveTide> pair{high(720, 4.5), low(1080, 1.2)};
    struct Case {
        const char* name;
        int mins;
        double metres;
    };
    const Case cases[] = {
        {"high water", 720, 4.5},
        {"low water", 1080, 1.2},
        {"half tide between them", 900, 2.85},
        {"a third of the fall", 840, 3.675},
        {"a fifth of the rise before, from low water at 0535", 335 + 77, 1.5151219593},
        {"low water before the pair, 6 h 25 min before high water", 335, 1.2},
        {"half tide of the fall before that", -25 + 180, 2.85},
        {"two fifths of the rise after, to high water at 0025", 1080 + 154, 2.3401219593},
        {"high water after the pair", 1465, 4.5},
        {"half tide of the fall after that", 1465 + 180, 2.85},
        {"a cycle on", 720 + 745, 4.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(TideHeightAt(pair, c.mins), c.metres, 1e-9) << c.name;
    }
}

// The tides typed after the pair, ranges unequal: the curve runs through each, every rise and
// fall its own length and range, and beyond the last repeats the last rise and fall.
TEST(TideHeightAt, ThroughFollowingTidesOfUnequalRanges) {
    const std::vector<CurveTide> tides{high(720, 4.5), low(1080, 1.2), high(1480, 5.0),
                                       low(1860, 0.8)};
    struct Case {
        const char* name;
        int mins;
        double metres;
        bool typed;
    };
    const Case cases[] = {
        {"the pair's low water", 1080, 1.2, true},
        {"half tide of the rise to the higher high water", 1280, 3.1, true},
        {"the following high water", 1480, 5.0, true},
        {"half tide of the fall to the lower low water", 1670, 2.9, true},
        {"the last low water", 1860, 0.8, false},
        {"a fifth of the rise after the last, 6 h 05 min long", 1860 + 73, 1.2010643118, false},
        {"high water a cycle after the last", 1480 + 745, 5.0, false},
        {"before the first, the pair's fall repeated", 720 - 745 + 180, 2.85, false},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(TideHeightAt(tides, c.mins), c.metres, 1e-9) << c.name;
        EXPECT_EQ(HalfCycleAt(tides, c.mins).typed, c.typed) << c.name;
    }
    const HalfCycle afterLast = HalfCycleAt(tides, 1900);
    EXPECT_EQ(afterLast.from, low(1860, 0.8));
    EXPECT_EQ(afterLast.to, high(2225, 5.0));
}

TEST(TideHeightAt, NoCurveWithoutTwoTides) {
    EXPECT_TRUE(std::isnan(TideHeightAt({}, 0)));
    EXPECT_TRUE(std::isnan(TideHeightAt({high(0, 4)}, 0)));
}

} // namespace
} // namespace ebbrane
