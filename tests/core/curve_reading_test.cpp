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

TEST(CurveHeight, IsTheHeightEveryBarIsDrawnTo) {
    struct Case {
        const char* name;
        TideState state;
        ClockChoice clock;
        const char* clockTime;
        int startUTMins;
        const char* firstShown;
        const char* lastShown;
    };
    const Case cases[] = {
        {"high water first", dover(), ClockChoice::UT, "10:00:00", 600, "10:00", "20:00"},
        {"low water first", dover("1500", "1100"), ClockChoice::UT, "10:00:00", 600, "10:00",
         "20:00"},
        {"summer time", dover(), ClockChoice::BST, "11:07:59", 607, "11:07", "21:07"},
        {"after midnight", dover("0300", "0915"), ClockChoice::BST, "00:30:00", -30, "00:30",
         "10:30"},
        {"across midnight", dover("2330", "1715"), ClockChoice::DST, "23:00:00", 1260, "23:00",
         "09:00"},
        {"secondary port", ramsgate(), ClockChoice::UT, "10:00:00", 600, "10:00", "20:00"},
    };
    for (const auto& c : cases) {
        TideState state = c.state;
        state.BoatClock = c.clock;
        RecordingCanvas canvas;
        CalcGraph(state, c.clockTime, canvas);
        const TideCurve& curve = state.Curve;
        ASSERT_TRUE(curve.drawn) << c.name;
        EXPECT_EQ(curve.startUTMins, c.startUTMins) << c.name;
        EXPECT_EQ(curve.startBoatMins, state.NowMins) << c.name;
        EXPECT_EQ(HoursMinutesText(CurveBoatMins(curve, 0)), c.firstShown) << c.name;
        EXPECT_EQ(HoursMinutesText(CurveBoatMins(curve, kCurveMinutes)), c.lastShown) << c.name;
        // The curve stands at each typed tide's height at its time.
        for (const CurveTide& tide : curve.tides) {
            EXPECT_EQ(CurveHeight(curve, tide.mins - c.startUTMins), tide.metres) << c.name;
        }

        const auto bars = canvas.linesOf(kBarColour);
        ASSERT_EQ(bars.size(), static_cast<std::size_t>(kCurveMinutes + 1)) << c.name;
        for (int m = 0; m <= kCurveMinutes; ++m) {
            const auto& bar = bars[static_cast<std::size_t>(m)];
            const double h = CurveHeight(curve, m);
            ASSERT_EQ(bar.x1, CurveBarX(m)) << c.name << " minute " << m;
            ASSERT_EQ(bar.y2, CurveY(curve, h, canvas.height())) << c.name << " minute " << m;
            ASSERT_EQ(CurveMinuteAt(bar.x1), m) << c.name;
            ASSERT_NEAR(barHeight(bar, curve.highHeight), h, 1e-9) << c.name << " minute " << m;
        }
    }
}

TEST(CurveHeight, AtTheEtaIsTheCapturedHeight) {
    TideState state = dover();
    state.BoatClock = ClockChoice::DST;
    state.EtaMins = 1060; // 1740 by the boat's clock, 160 minutes on
    RecordingCanvas canvas;
    CalcGraph(state, "15:00:00", canvas);
    EXPECT_EQ(state.EtaHeight, static_cast<float>(CurveHeight(state.Curve, 160)));
    EXPECT_EQ(HoursMinutesText(CurveBoatMins(state.Curve, 160)), "17:40");
}

TEST(CurveHeight, NoCurveIsMarkedNotDrawn) {
    TideState state = dover();
    RecordingCanvas canvas;
    CalcGraph(state, "10:00:00", canvas);
    ASSERT_TRUE(state.Curve.drawn);
    state.PTimeLW = "25:00";
    ASSERT_TRUE(CalcRange(state));
    CalcGraph(state, "10:01:00", canvas);
    EXPECT_FALSE(state.Curve.drawn);
    EXPECT_EQ(state.Curve.startBoatMins, 601);
}

TEST(CurveHeight, ScaledToTheHighestHighWaterTyped) {
    TideState state = dover();
    std::vector<TypedTide> following{{"0040", "4.9"}};
    ASSERT_EQ(AcceptFollowingTides(state, following), std::nullopt);
    ReckonCurve(state, "20:00:00");
    EXPECT_EQ(state.Curve.highHeight, 4.9);
    EXPECT_EQ(state.Curve.tides.size(), 3u);
}

TEST(CurveNote, NamesARiseOrFallOutsideFiveToSevenHours) {
    struct Case {
        const char* name;
        TideState state;
        const char* note;
    };
    const Case cases[] = {
        {"6 h 15 min and 6 h 10 min", dover(), ""},
        {"the table's fall of 4 h 48 min", dover("1200", "1648"),
         "The table's fall lasts 4 h 48 min; outside 5 to 7 hours this curve can be 0.3 m or "
         "more out."},
        {"a fall of 5 h 10 min and the rise before it of 7 h 15 min", dover("1200", "1710"),
         "Beyond the typed tides the curve's rise lasts 7 h 15 min; outside 5 to 7 hours it can "
         "be 0.3 m or more out."},
        {"no tide", TideState{}, ""},
    };
    for (const auto& c : cases) {
        TideState state = c.state;
        ReckonCurve(state, "10:00:00");
        EXPECT_EQ(CurveNote(state.Curve), c.note) << c.name;
    }
}

TEST(CurveMinuteAt, FindsTheNearestBarWithinTheCurve) {
    const std::pair<double, int> cases[] = {
        {-50, 0},    {0, 0},      {10, 0},     {14.9, 0},   {15.1, 1},         {20, 1},
        {3004, 299}, {6000, 599}, {6010, 600}, {9999, 600}, {std::nan(""), 0},
    };
    for (const auto& [x, minute] : cases) {
        EXPECT_EQ(CurveMinuteAt(x), minute) << x;
    }
}

} // namespace
} // namespace ebbrane
