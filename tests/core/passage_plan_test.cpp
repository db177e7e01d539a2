#include "core/passage_plan.h"

#include "core/entry_reading.h"
#include "core/following_tides.h"
#include "core/port_curve.h"
#include "core/standard_ports.h"
#include "core/tide_curve.h"
#include "dover.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ebbrane {
namespace {

// Tomorrow's table page typed tonight at a port Ebbrane does not list: high water at 0030,
// 4.5 m, and low water at 0645, 1.2 m; by the cosine rule.
AcceptedTide tomorrowsTide() {
    TideState state = dover("0030", "0645");
    state.Tide.entries.portName = "Nowhere";
    return state.Tide;
}

constexpr std::int32_t kDate = 20822; // 2027-01-04

PlanMoment at(int boatMins, ClockChoice clock = ClockChoice::UT, std::int32_t date = kDate) {
    return PlanMoment{date, boatMins, clock};
}

PlanWater boat(double draught, double chartedDepth = 0, float margin = 0.3F) {
    return PlanWater{draught, margin, chartedDepth};
}

std::vector<std::string> windowTexts(const PassagePlan& plan) {
    std::vector<std::string> texts;
    for (const PlanSpan& window : plan.windows) {
        texts.push_back(WindowText(plan, window));
    }
    return texts;
}

TEST(PassagePlan, PlacesTonightsTypingOfTomorrowsTableOnTomorrowAcrossMidnight) {
    // At 22:00 the pair's middle, 03:37, is nearest tomorrow's: high water 2 h 30 min on.
    const PassagePlan plan = MakePassagePlan(tomorrowsTide(), at(22 * 60), boat(3.5));
    ASSERT_TRUE(plan.curve.drawn);
    EXPECT_EQ(plan.curve.tides[0], (CurveTide{1440 + 30, 4.5, true}));
    EXPECT_EQ(plan.minutes, kPlanMinutes);
    ASSERT_EQ(plan.metres.size(), 601u);
    EXPECT_DOUBLE_EQ(plan.metres[150], 4.5);
    // The same heights as the live curve at the same moment: one reckoning.
    TideState live = dover("0030", "0645");
    live.Tide.entries.portName = "Nowhere";
    ReckonCurve(live, "22:00:00");
    for (int minute : {0, 150, 400, 600}) {
        EXPECT_DOUBLE_EQ(plan.metres[static_cast<std::size_t>(minute)],
                         CurveHeight(live.Curve, minute));
    }
    EXPECT_EQ(PlanTimeText(plan, 150), "00:30 next day");
    // Enough water (above 3.8 m) from the rise's 22:38 until 02:25 on the fall.
    EXPECT_EQ(windowTexts(plan), std::vector<std::string>{"22:38 to 02:25 next day"});
    EXPECT_NEAR(plan.keelHeight.value_or(0), 3.8, 1e-6);
}

TEST(PassagePlan, KeepsTheBoatsClockOnSummerTime) {
    // 23:00 BST is 22:00 UT: the same tide, an hour later by the clock.
    const PassagePlan ut = MakePassagePlan(tomorrowsTide(), at(22 * 60), boat(3.5));
    const PassagePlan bst =
        MakePassagePlan(tomorrowsTide(), at(23 * 60, ClockChoice::BST), boat(3.5));
    EXPECT_EQ(bst.metres, ut.metres);
    EXPECT_EQ(bst.windows, ut.windows);
    EXPECT_EQ(PlanTimeText(bst, 0), "23:00");
    EXPECT_EQ(windowTexts(bst), std::vector<std::string>{"23:38 to 03:25 next day"});
    // Just after midnight by BST is still the evening before in UT.
    const PassagePlan early = MakePassagePlan(tomorrowsTide(), at(30, ClockChoice::BST), boat(3.5));
    EXPECT_EQ(early.moment.utMins(), -30);
    EXPECT_DOUBLE_EQ(early.metres[0], ut.metres[90]);
}

TEST(PassagePlan, CountsTheChartedDepthAndADryingHeightAtTheSpot) {
    const AcceptedTide tide = tomorrowsTide();
    // High water at 00:30 is minute 150 of a plan from 22:00: an ETA then.
    struct Case {
        double charted;
        double draught;
        float etaDepth; // charted depth + height of tide - draught
        double keel;
    };
    const Case cases[] = {
        {0, 1.0, 3.5F, 1.3},
        {2.0, 1.0, 5.5F, -0.7},
        {-0.8, 1.0, 2.7F, 2.1},
    };
    for (const Case& c : cases) {
        const PassagePlan plan = MakePassagePlan(tide, at(22 * 60), boat(c.draught, c.charted), 30);
        ASSERT_EQ(plan.eta, 150) << c.charted;
        EXPECT_FLOAT_EQ(*plan.etaDepth, c.etaDepth) << c.charted;
        EXPECT_NEAR(*plan.keelHeight, c.keel, 1e-6) << c.charted;
    }
    // A drying height of 0.8 m is as 0.8 m more draught.
    const PassagePlan drying = MakePassagePlan(tide, at(22 * 60), boat(2.7, -0.8));
    const PassagePlan deeper = MakePassagePlan(tide, at(22 * 60), boat(3.5));
    EXPECT_EQ(drying.windows, deeper.windows);
    // Two metres charted under a metre's draught: water all through the plan, and beyond it.
    const PassagePlan deep = MakePassagePlan(tide, at(22 * 60), boat(1.0, 2.0));
    EXPECT_EQ(deep.windows, (std::vector<PlanSpan>{{0, kPlanMinutes, true}}));
    EXPECT_EQ(windowTexts(deep), std::vector<std::string>{"22:00 to beyond 08:00 next day"});
}

TEST(PassagePlan, TheEtaIsOnThePlansDayOrTheNextAndNoneBeyondThePlan) {
    const AcceptedTide tide = tomorrowsTide();
    struct Case {
        int eta;
        std::optional<int> minute;
    };
    const Case cases[] = {{22 * 60, 0},  {23 * 60, 60},    {60, 180},
                          {8 * 60, 600}, {8 * 60 + 1, {}}, {21 * 60 + 59, {}}};
    for (const Case& c : cases) {
        const PassagePlan plan = MakePassagePlan(tide, at(22 * 60), boat(1.0), c.eta);
        EXPECT_EQ(plan.eta, c.minute) << c.eta;
        EXPECT_EQ(plan.etaDepth.has_value(), c.minute.has_value()) << c.eta;
    }
    // Without a draught there is a height at the ETA and no depth, and no window.
    const PassagePlan noDraught = MakePassagePlan(tide, at(22 * 60), PlanWater{}, 30);
    EXPECT_DOUBLE_EQ(*noDraught.etaHeight, 4.5);
    EXPECT_FALSE(noDraught.etaDepth);
    EXPECT_TRUE(noDraught.windows.empty());
    EXPECT_FALSE(noDraught.keelHeight);
}

TEST(PassagePlan, WithoutATideThereIsNothingToPlan) {
    const PassagePlan plan = MakePassagePlan(AcceptedTide{}, at(600), boat(1.0), 700);
    EXPECT_FALSE(plan.curve.drawn);
    EXPECT_TRUE(plan.metres.empty());
    EXPECT_FALSE(plan.eta);
    EXPECT_TRUE(plan.windows.empty());
}

TEST(PassagePlan, DeparturesArriveInsideAWindowOrThereAreNone) {
    // Enough water from minute 38 (22:38) to minute 264 (02:24, the last minute with it).
    const PassagePlan plan = MakePassagePlan(tomorrowsTide(), at(22 * 60), boat(3.5));
    ASSERT_EQ(plan.windows, (std::vector<PlanSpan>{{38, 264, false}}));
    struct Case {
        int passage;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {30, {"leave between 22:08 and 01:54 next day"}},
        // Leaving at once still arrives in time.
        {120, {"leave between 22:00 and 00:24 next day"}},
        {264, {"leave at 22:00"}},
        // The water is gone before the passage can reach it.
        {265, {}},
        {8 * 60, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const PlanSpan& d : Departures(plan, c.passage)) {
            texts.push_back(DepartureText(plan, d));
        }
        EXPECT_EQ(texts, c.texts) << c.passage;
    }
    // A window lasting past the plan's end says so.
    const PassagePlan deep = MakePassagePlan(tomorrowsTide(), at(22 * 60), boat(1.0, 2.0));
    const std::vector<PlanSpan> open = Departures(deep, 90);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(DepartureText(deep, open[0]),
              "leave between 22:00 and 06:30 next day (the water lasts beyond the plan)");
}

TEST(PassagePlan, RunsOnToTheLastTideTypedUpToADay) {
    TideState state = dover("0030", "0645");
    state.Tide.entries.portName = "Nowhere";
    std::vector<TypedTide> next{{"1300", "4.4"}, {"1910", "1.3"}, {"0125", "4.6"}};
    ASSERT_FALSE(AcceptFollowingTides(state, next));
    // From 22:00 the typed tides run to 01:25 the day after next: past a day, so a day.
    EXPECT_EQ(MakePassagePlan(state.Tide, at(22 * 60), boat(1)).minutes, kLongestPlanMinutes);
    // From 02:00, the pair at 00:30 and 06:45 nearest it, they end at 01:25 next day: 23 h 25.
    const PassagePlan plan = MakePassagePlan(state.Tide, at(2 * 60), boat(1));
    EXPECT_EQ(plan.curve.tides[1], (CurveTide{6 * 60 + 45, 1.2, false}));
    EXPECT_EQ(plan.minutes, 23 * 60 + 25);
    EXPECT_EQ(plan.metres.size(), static_cast<std::size_t>(plan.minutes) + 1);
}

TEST(PassagePlan, ChecksAListedPortsTableOnThePlansDateAndRunsItsOwnCurveADay) {
    // Dover's 14 December 2026 typed as printed: on that date the table is the prediction's.
    const TideState typed = doverTable();
    const std::int32_t date = daysOf(2026, 12, 14);
    const PassagePlan onTheDay =
        MakePassagePlan(typed.Tide, at(12 * 60, ClockChoice::UT, date), boat(1.5));
    ASSERT_TRUE(OwnCurve(onTheDay.curve));
    EXPECT_EQ(onTheDay.minutes, kLongestPlanMinutes);
    for (const TableNote& note : onTheDay.curve.port->notes) {
        EXPECT_EQ(note, TableNote{});
    }
    // The same page read for the next day is the day before's line: the check says so.
    const PassagePlan nextDay =
        MakePassagePlan(typed.Tide, at(12 * 60, ClockChoice::UT, date + 1), boat(1.5));
    ASSERT_TRUE(nextDay.curve.port);
    EXPECT_NE(nextDay.curve.port->notes[0].time.find("the day before's line?"), std::string::npos)
        << nextDay.curve.port->notes[0].time;
}

TEST(PlanEntries, AChartedDepthAndAPassageTimeAreReadAsTyped) {
    struct Case {
        const char* typed;
        std::optional<double> depth;
        std::optional<double> passage;
    };
    const Case cases[] = {
        {"", 0.0, {}},    {"2.4", 2.4, {}}, {"-0,8", -0.8, {}}, {"0430", {}, 270},
        {"45", 45, 45},   {"130", 130, 90}, {"0075", 75, {}},   {"0000", 0.0, {}},
        {"2400", {}, {}}, {"4:30", {}, {}}, {"deep", {}, {}},   {"12345", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadChartedDepth(c.typed).value, c.depth) << c.typed;
        EXPECT_EQ(ReadPassageTime(c.typed).value, c.passage) << c.typed;
        // An empty passage time is none, not a refusal; anything else refused says why.
        EXPECT_EQ(ReadPassageTime(c.typed).refusal.empty(), c.passage || !*c.typed) << c.typed;
    }
}

TEST(DaysAhead, ListsSevenDaysOfAListedPortsPredictionByTheBoatsClock) {
    const StandardPorts& listed = StandardPorts::Listed();
    const StandardPort& dover = *listed.find("Dover");
    const std::int32_t date = daysOf(2026, 12, 14);
    const std::vector<PlanDay> days =
        DaysAhead(dover, at(12 * 60, ClockChoice::BST, date), boat(1.5, -2.0));
    ASSERT_EQ(days.size(), 7u);
    const HarmonicTide tide = listed.tideOf(dover);
    for (std::size_t d = 0; d < days.size(); ++d) {
        const PlanDay& day = days[d];
        EXPECT_EQ(day.date, date + static_cast<int>(d));
        EXPECT_TRUE(day.heightsOnChartDatum);
        // The day's tides by the boat's clock, BST: the UT day from 23:00 the evening before.
        const UnixMinutes midnight = static_cast<double>(day.date) * 1440 - 60;
        const std::vector<PredictedTide> predicted = tide.tidesBetween(midnight, midnight + 1440);
        ASSERT_EQ(day.tides.size(), predicted.size()) << d;
        for (std::size_t i = 0; i < predicted.size(); ++i) {
            EXPECT_EQ(day.tides[i].high, predicted[i].high);
            EXPECT_EQ(day.tides[i].boatMins, std::lround(predicted[i].at - midnight));
            EXPECT_NEAR(day.tides[i].metres, predicted[i].metres, 1e-6);
        }
        // A drying height of 2 m and 1.5 m draught: water around each high water only.
        EXPECT_FALSE(day.windows.empty()) << d;
        for (const PlanSpan& window : day.windows) {
            const int middle = (window.first + window.last) / 2;
            const double height = tide.heightAt(midnight + middle);
            EXPECT_GT(-2.0 + height - 1.5, 0.3) << d;
        }
    }
    // 14 December, as in doverTable: high water 13:52 UT is 14:52 BST.
    ASSERT_EQ(days[0].tides.size(), 4u);
    EXPECT_EQ(days[0].tides[2].utTime, "1352");
    EXPECT_EQ(days[0].tides[2].height, "6.0");
    EXPECT_EQ(days[0].tides[2].boatMins, 14 * 60 + 52);
}

TEST(DaysAhead, DeparturesArriveInsideAWindowAcrossMidnightAsOne) {
    const StandardPorts& listed = StandardPorts::Listed();
    const StandardPort& dover = *listed.find("Dover");
    const HarmonicTide tide = listed.tideOf(dover);
    const std::int32_t date = daysOf(2026, 12, 14);
    // A metre charted: short of water only around the lower low waters.
    const PlanWater water = boat(1.5, 1.0);
    const std::vector<PlanDay> days = DaysAhead(dover, at(0, ClockChoice::UT, date), water, 90);
    int windowsAcrossMidnight = 0;
    for (std::size_t d = 0; d + 1 < days.size(); ++d) {
        // A window to 24:00 goes on at 00:00.
        if (!days[d].windows.empty() && days[d].windows.back().open) {
            ++windowsAcrossMidnight;
            ASSERT_FALSE(days[d + 1].windows.empty());
            EXPECT_EQ(days[d + 1].windows.front().first, 0);
        }
    }
    ASSERT_GT(windowsAcrossMidnight, 0);
    int departures = 0;
    for (std::size_t d = 0; d < days.size(); ++d) {
        const UnixMinutes midnight = (date + static_cast<double>(d)) * 1440;
        for (const PlanSpan& leave : days[d].departures) {
            ++departures;
            EXPECT_GE(leave.first, 0);
            EXPECT_LT(leave.first, 1440);
            // Leaving at either end arrives with more than the margin under the keel.
            for (const int minute : {leave.first, leave.last}) {
                EXPECT_GT(1.0 + tide.heightAt(midnight + minute + 90) - 1.5, 0.3)
                    << d << ' ' << DayDepartureText(leave);
            }
        }
    }
    // One departure for each stretch of water, however many days it spans.
    int stretches = 0;
    for (const PlanDay& day : days) {
        stretches += static_cast<int>(day.windows.size());
    }
    EXPECT_EQ(departures, stretches - windowsAcrossMidnight);
    EXPECT_EQ(DayDepartureText({1330, 1530, false}), "leave between 22:10 and 01:30 next day");
    EXPECT_EQ(DayDepartureText({1330, 1330, false}), "leave at 22:10");
    // A long passage leaves the day before for the water it arrives in; on a drying height
    // the tide never covers, none.
    const std::vector<PlanDay> longPassage =
        DaysAhead(dover, at(0, ClockChoice::UT, date), boat(1.5, -2.0), 20 * 60);
    ASSERT_FALSE(longPassage[1].windows.empty());
    EXPECT_FALSE(longPassage[0].departures.empty());
    for (const PlanDay& day : DaysAhead(dover, at(0, ClockChoice::UT, date), boat(1.5, -8.0), 60)) {
        EXPECT_TRUE(day.windows.empty());
        EXPECT_TRUE(day.departures.empty());
    }
}

TEST(DaysAhead, ADaysPairTypedIntoTheTidePanelIsTheTablesOwnForThatDay) {
    const StandardPort& dover = *StandardPorts::Listed().find("Dover");
    const std::int32_t date = daysOf(2026, 12, 14);
    const std::vector<PlanDay> days = DaysAhead(dover, at(12 * 60, ClockChoice::UT, date), boat(1));
    // Noon on the third day, and the pair nearest it.
    const std::optional<TablePair> pair = DayPair(days[2], 12 * 60);
    ASSERT_TRUE(pair);
    const TideState typed = typedTable("Dover", pair->hwTime.c_str(), pair->hwHeight.c_str(),
                                       pair->lwTime.c_str(), pair->lwHeight.c_str(), date + 2);
    const PassagePlan plan =
        MakePassagePlan(typed.Tide, at(12 * 60, ClockChoice::UT, date + 2), boat(1));
    ASSERT_TRUE(OwnCurve(plan.curve));
    for (const TableNote& note : plan.curve.port->notes) {
        EXPECT_EQ(note, TableNote{});
    }
    // The pair is the one whose middle is nearest noon.
    const int middle = (plan.curve.tides[0].mins + plan.curve.tides[1].mins) / 2;
    EXPECT_LT(std::abs(middle - 12 * 60), 6 * 60 + 13);
}

TEST(DaysAhead, WorksOutNoWindowWhereThePortsChartDatumIsUnknown) {
    const StandardPort& southampton = *StandardPorts::Listed().find("Southampton");
    ASSERT_FALSE(southampton.chartDatumKnown);
    const std::vector<PlanDay> days =
        DaysAhead(southampton, at(0, ClockChoice::UT, daysOf(2026, 1, 15)), boat(1.0), {}, 2);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_FALSE(days[0].heightsOnChartDatum);
    EXPECT_FALSE(days[0].tides.empty());
    EXPECT_TRUE(days[0].windows.empty());
}

TEST(DaysAhead, AWindowToMidnightReadsTo2400) {
    EXPECT_EQ(DayWindowText({600, 779, false}), "10:00 to 13:00");
    EXPECT_EQ(DayWindowText({1200, 1440, true}), "20:00 to 24:00");
}

} // namespace
} // namespace ebbrane
