#include "core/tide_curve.h"

#include "core/clock_texts.h"
#include "core/following_tides.h"
#include "core/tide_entry.h"
#include "dover.h"
#include "recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ebbrane {
namespace {

std::vector<std::string> textsAt(const RecordingCanvas& canvas, double x) {
    std::vector<std::string> found;
    for (const auto& text : canvas.texts) {
        if (text.x == x) {
            found.push_back(text.text);
        }
    }
    return found;
}

TEST(CalcGraph, DrawsTheBarsTheScaleAndTheHourLines) {
    TideState state = dover();
    RecordingCanvas canvas;
    CalcGraph(state, "10:00:00", canvas);

    EXPECT_EQ(state.NowText, "1000");
    EXPECT_EQ(state.NowUTMins, 600);
    EXPECT_EQ(state.GraphTitle, "Dover from 1000 (by boat's clock).");

    const auto bars = canvas.linesOf(kBarColour);
    ASSERT_EQ(bars.size(), 601u);
    EXPECT_EQ(bars.front().x1, 10);
    EXPECT_EQ(bars.front().y1, 2772);
    // At 10:00 the rise from 0550 to high water at 1200, 6 h 10 min long, is 250 minutes on.
    EXPECT_NEAR(barHeight(bars.front()), 3.7151070179, 1e-9);
    EXPECT_NEAR(bars[120].y2, 0, 1e-3); // high water, 1200, reaches the top
    EXPECT_EQ(bars.back().x1, 6010);

    const auto scale = canvas.linesOf(kScaleColour);
    const std::vector<std::string> metres = {"1m", "2m", "3m", "4m"};
    EXPECT_EQ(textsAt(canvas, 10), metres);
    for (int k = 1; k <= 4; ++k) {
        const auto& line = scale[static_cast<std::size_t>(k - 1)];
        EXPECT_NEAR(line.y1, 2772 - 616 * k, 1e-9);
        EXPECT_EQ(line.x1, 0);
        EXPECT_EQ(line.x2, 5052);
    }
    // Hour lines every hour from 11h; the first at x 600 from bottom to top.
    const auto& firstHour = scale[4];
    EXPECT_EQ(firstHour.x1, 600);
    EXPECT_EQ(firstHour.y1, 2772);
    EXPECT_EQ(firstHour.y2, 0);
    EXPECT_EQ(textsAt(canvas, 610), std::vector<std::string>{"11h"});
    EXPECT_EQ(textsAt(canvas, 4810), std::vector<std::string>{"18h"});
    EXPECT_EQ(canvas.texts.back().y, 2772 - 250);
}

TEST(CalcGraph, BoatClockOnSummerTime) {
    TideState state = dover();
    state.BoatClock = ClockChoice::BST;
    RecordingCanvas canvas;
    CalcGraph(state, "11:00:00", canvas);
    EXPECT_EQ(state.NowUTMins, 600);
    EXPECT_EQ(state.GraphTitle, "Dover from 1100 (by boat's clock).");
    EXPECT_EQ(textsAt(canvas, 610), std::vector<std::string>{"12h"});
}

TEST(CalcGraph, RisesToHighWaterAfterALowWaterPast) {
    TideState state = dover("1500", "0900");
    RecordingCanvas canvas;
    CalcGraph(state, "10:00:00", canvas);
    const auto bars = canvas.linesOf(kBarColour);
    for (std::size_t i = 1; i <= 300; ++i) {
        ASSERT_LT(bars[i].y2, bars[i - 1].y2) << "bar " << i; // rising towards 1500
    }
}

TEST(CalcGraph, FallsToALowWaterStillToCome) {
    TideState state = dover("1500", "1100");
    RecordingCanvas canvas;
    CalcGraph(state, "10:00:00", canvas);
    const auto bars = canvas.linesOf(kBarColour);
    EXPECT_EQ(bars[60].x1, 610);
    EXPECT_NEAR(barHeight(bars[60]), 1.2, 1e-6);
    EXPECT_GT(barHeight(bars[59]), barHeight(bars[60]));
    EXPECT_GT(barHeight(bars[61]), barHeight(bars[60]));
}

TEST(CalcGraph, CapturesTheHeightAtTheEta) {
    TideState state = dover();
    state.BoatClock = ClockChoice::BST;
    state.EtaMins = 1020; // 1700 by the boat's clock
    RecordingCanvas canvas;
    CalcGraph(state, "14:20:00", canvas);
    const auto bars = canvas.linesOf(kBarColour);
    EXPECT_EQ(state.NowUTMins, 800);
    EXPECT_FLOAT_EQ(state.EtaHeight, static_cast<float>(barHeight(bars[160])));
    EXPECT_EQ(state.EtaMins, 1020);
}

TEST(CalcGraph, EtaAtOrBeforeNowIsTomorrowAndOutOfReach) {
    TideState state = dover();
    state.EtaMins = 600;
    state.EtaHeight = 9.5F;
    RecordingCanvas canvas;
    CalcGraph(state, "10:00:00", canvas);
    EXPECT_EQ(state.EtaMins, 2040);
    EXPECT_EQ(state.EtaHeight, 9.5F);
    // A click between two ticks finds tomorrow's ETA already and leaves it.
    CalcGraph(state, "10:00:30", canvas);
    EXPECT_EQ(state.EtaMins, 2040);
}

TEST(CalcGraph, JustAfterMidnightOnSummerTime) {
    TideState state = dover("0300", "0915");
    state.BoatClock = ClockChoice::BST;
    RecordingCanvas canvas;
    CalcGraph(state, "00:30:00", canvas);
    EXPECT_EQ(state.NowUTMins, -30);
    EXPECT_EQ(textsAt(canvas, 910), std::vector<std::string>{"2h"});
}

TEST(CalcGraph, HourLinesCoverTheCanvasWhenTheTidesFallEarlyInTheDay) {
    // The later tide at 0100 must not stop the hour lines short of the canvas's edge.
    TideState state = dover("0100", "1915");
    RecordingCanvas canvas;
    CalcGraph(state, "22:00:00", canvas);
    std::vector<double> hourXs;
    for (const auto& line : canvas.linesOf(kScaleColour)) {
        if (line.x1 == line.x2) {
            hourXs.push_back(line.x1);
        }
    }
    ASSERT_FALSE(hourXs.empty());
    EXPECT_EQ(hourXs.front(), 600);
    EXPECT_GE(hourXs.back() + 600, canvas.width());
}

TEST(CalcGraph, WithoutAnAcceptedTideItClearsAndDrawsNothing) {
    struct Case {
        const char* name;
        void (*after)(TideState&);
    };
    const Case cases[] = {
        {"never calculated", [](TideState& state) { state.Tide = {}; }},
        {"a height refused since",
         [](TideState& state) {
             state.PHeightHW = "4.5m";
             EXPECT_TRUE(CalcRange(state));
         }},
        {"a time refused since",
         [](TideState& state) {
             state.PTimeLW = "25:00";
             EXPECT_TRUE(CalcRange(state));
         }},
    };
    for (const auto& c : cases) {
        TideState state = dover("1500", "1100");
        c.after(state);
        state.EtaHeight = 2.5F;
        state.EtaMins = 700;
        RecordingCanvas canvas;
        canvas.DrawLine(1, 1, 2, 2, kBarColour);
        CalcGraph(state, "10:00:00", canvas);
        EXPECT_EQ(canvas.clears, 1) << c.name;
        EXPECT_TRUE(canvas.lines.empty()) << c.name;
        EXPECT_FALSE(state.Curve.drawn) << c.name;
        EXPECT_EQ(state.EtaHeight, 2.5F) << c.name;
        EXPECT_EQ(state.GraphTitle, "Dover from 1000 (by boat's clock).") << c.name;
    }
}

// A height edited without the calculator leaves the curve on the tide it accepted: never a
// curve of the new high water and the old range.
TEST(CalcGraph, DrawsTheTideTheCalculatorAccepted) {
    TideState state = dover();
    state.PHeightHW = "5.5";
    state.PHeightLW = "abc";
    state.WorkRange = "9";
    RecordingCanvas canvas;
    CalcGraph(state, "10:00:00", canvas);
    EXPECT_EQ(state.Curve.highHeight, 4.5);
    ASSERT_EQ(state.Curve.tides.size(), 2u);
    EXPECT_EQ(state.Curve.tides[0], (CurveTide{720, 4.5, true}));
    EXPECT_EQ(state.Curve.tides[1], (CurveTide{1095, 1.2, false}));
    EXPECT_EQ(state.GraphHWHeight, "4.5");
}

TEST(CalcGraph, AbsurdHeightsStayFiniteAndBounded) {
    const double heights[] = {1e300, 1e-320, -1e308, 1e308};
    for (const double high : heights) {
        TideState state = dover();
        state.Tide.hwHeight = high;
        state.Tide.range = 1e308;
        RecordingCanvas canvas;
        CalcGraph(state, "10:00:00", canvas);
        EXPECT_LE(canvas.lines.size(), 601u + kMaxMetreLines + 11) << high;
        for (const auto& line : canvas.lines) {
            ASSERT_TRUE(std::isfinite(line.y1) && std::isfinite(line.y2)) << high;
        }
    }
}

TEST(CalcGraph, EveryMetreLineUpToTwentyMetres) {
    TideState state = dover();
    state.PHeightHW = "20";
    state.PHeightLW = "0.7";
    ASSERT_EQ(CalcRange(state), std::nullopt);
    RecordingCanvas canvas;
    CalcGraph(state, "10:00:00", canvas);
    int metreLines = 0;
    for (const auto& line : canvas.linesOf(kScaleColour)) {
        metreLines += line.y1 == line.y2 ? 1 : 0;
    }
    EXPECT_EQ(metreLines, 20);
}

// A table's times are times of day and its high and low water neighbours: the curve takes
// the pair on the day that brings its middle nearest to now. In the evening the night's high
// water at 0030 is tonight's, four hours on, not twenty hours past.
TEST(CalcGraph, TakesThePairWhereItsMiddleIsNearestNow) {
    struct Case {
        const char* name;
        TideState state;
        ClockChoice clock;
        const char* clockTime;
        int hwMins; // UT on the curve's own scale: negative before, above 1439 after midnight
        int lwMins;
    };
    const Case cases[] = {
        {"the night's tide entered in the evening", dover("0030", "0645"), ClockChoice::UT,
         "20:29:00", 1470, 1845},
        {"high water just past", dover("0940", "1555"), ClockChoice::UT, "10:00:00", 580, 955},
        {"just after a high water, the next one after the low", dover("0025", "1815"),
         ClockChoice::UT, "12:30:00", 1465, 1095},
        {"BST just after midnight", dover("2330", "0545"), ClockChoice::BST, "00:40:00", -30, 345},
        {"a low water to come before the next high", dover("0615", "0005"), ClockChoice::DST,
         "23:50:00", 1815, 1445},
        {"a pair whose middle is nine hours past", dover("2200", "0400"), ClockChoice::UT,
         "10:00:00", -120, 240},
        {"standard entries as they stand", dover(), ClockChoice::UT, "10:00:00", 720, 1095},
    };
    for (const auto& c : cases) {
        TideState state = c.state;
        state.BoatClock = c.clock;
        RecordingCanvas canvas;
        CalcGraph(state, c.clockTime, canvas);
        EXPECT_EQ(state.GraphHWMins, c.hwMins) << c.name;
        EXPECT_EQ(state.GraphLWMins, c.lwMins) << c.name;
        const auto& tides = state.Curve.tides;
        ASSERT_EQ(tides.size(), 2u) << c.name;
        EXPECT_EQ(tides[0].mins, std::min(c.hwMins, c.lwMins)) << c.name;
        EXPECT_EQ(tides[1].mins, std::max(c.hwMins, c.lwMins)) << c.name;
    }
}

TEST(CalcGraph, TheEveningsCurvePeaksAtTheEnteredHighWater) {
    TideState state = dover("0030", "0645");
    RecordingCanvas canvas;
    CalcGraph(state, "20:29:00", canvas);
    // 00:30 is 241 minutes on, and there the curve stands at high water.
    EXPECT_EQ(HoursMinutesText(CurveBoatMins(state.Curve, 241)), "00:30");
    EXPECT_DOUBLE_EQ(CurveHeight(state.Curve, 241), 4.5);
    // At 03:00, two fifths of the 6 h 15 min fall to low water at 0645.
    EXPECT_EQ(HoursMinutesText(CurveBoatMins(state.Curve, 391)), "03:00");
    EXPECT_NEAR(CurveHeight(state.Curve, 391), 3.3598780407, 1e-9);
}

TEST(CalcGraph, SecondaryPortTimesAcrossMidnight) {
    // Standard high water 2350 and a difference of +0020: the secondary port's at 0010, which
    // at 23:00 is seventy minutes on, not twenty-three hours past.
    TideState state = ramsgate("2350", "0605");
    ASSERT_EQ(state.SecHWMins, 1450);
    RecordingCanvas canvas;
    CalcGraph(state, "23:00:00", canvas);
    EXPECT_EQ(state.GraphHWMins, 1450);
    EXPECT_EQ(state.GraphLWMins, 1815);
    EXPECT_DOUBLE_EQ(CurveHeight(state.Curve, 70), 2.9);
    // Just after midnight the same tide lies ten minutes on.
    CalcGraph(state, "00:00:00", canvas);
    EXPECT_EQ(state.GraphHWMins, 10);
}

} // namespace
} // namespace ebbrane
