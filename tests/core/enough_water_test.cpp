/*
 * Checks when a boat has enough water over the ten hours of a tide curve, as spans of minutes, as
 * a sentence and as the height of the keel line. Each test has doverCurve calculate Dover's tide
 * and draw its curve, then sets the margin and the draught on the same TideState, which the three
 * functions under test read. The curve has to be drawn first, since without it all three answer
 * with nothing.
 */
#include "core/arrival_watch.h"

#include "core/numbers.h"
#include "core/tide_curve.h"
#include "dover.h"
#include "recording_canvas.h"

#include <gtest/gtest.h>

namespace ebbrane {
namespace {

// Dover as a standard port, high water 4.5 m, low water 1.2 m, and the curve drawn from the
// clock given.
TideState doverCurve(const char* highWater, const char* lowWater, ClockChoice clock,
                     const char* clockTime) {
    TideState state = dover(highWater, lowWater);
    state.BoatClock = clock;
    // The canvas is there because CalcGraph needs somewhere to draw. What the tests use is the
    // curve left in the state, so the canvas can go when this returns.
    RecordingCanvas canvas;
    CalcGraph(state, clockTime, canvas);
    EXPECT_TRUE(state.Curve.drawn);
    return state;
}

TEST(EnoughWater, SpansAndTheirReadoutToTheMinute) {
    // A span holds its first and last minute twice: counted from the start of the curve, 0 to 600,
    // then as minutes of the day on the boat's clock, which wrap at 1440. The last minute still
    // has enough water, so the text names the one after: a span ending at 933, 15:33, reads "until
    // 15:34".
    struct Case {
        const char* name;
        const char* highWater;
        const char* lowWater;
        ClockChoice clock;
        const char* clockTime;
        const char* draught;
        FootChoice foot;
        std::vector<WaterSpan> spans;
        const char* text;
    };
    // The water needed is draught plus margin: 2.5 m and 0.30 m make 2.8 m. The 5 m draught
    // exceeds the 4.5 m high water, and 0.5 m with 0.30 m stays below the 1.2 m low water. The
    // three midnight cases start at the same instant, 21:00 UT, so minutes 19 to 279 stay put
    // while the clock minutes move by 60.
    const Case cases[] = {
        // Falling from high water: short by mid-afternoon, enough again on the flood.
        {"falling, no margin",
         "1200",
         "1815",
         ClockChoice::UT,
         "12:00:00",
         "2.5",
         FootChoice::Foot0,
         {{0, 213, 720, 933}, {535, 600, 1255, 1320}},
         "Enough water from 12:00 until 15:34"},
        {"falling, 0.30 m",
         "1200",
         "1815",
         ClockChoice::UT,
         "12:00:00",
         "2.5",
         FootChoice::Foot30,
         {{0, 191, 720, 911}, {557, 600, 1277, 1320}},
         "Enough water from 12:00 until 15:12"},
        {"falling, 0.50 m",
         "1200",
         "1815",
         ClockChoice::UT,
         "12:00:00",
         "2.5",
         FootChoice::Foot50,
         {{0, 176, 720, 896}, {571, 600, 1291, 1320}},
         "Enough water from 12:00 until 14:57"},
        {"falling, 1.0 m",
         "1200",
         "1815",
         ClockChoice::UT,
         "12:00:00",
         "2.5",
         FootChoice::Foot100,
         {{0, 139, 720, 859}},
         "Enough water from 12:00 until 14:20"},
        {"rising from low water",
         "1500",
         "1100",
         ClockChoice::UT,
         "10:00:00",
         "2.0",
         FootChoice::Foot30,
         {{155, 600, 755, 1200}},
         "Enough water from 12:35 for the rest of the ten hours"},
        {"never enough",
         "1200",
         "1815",
         ClockChoice::UT,
         "12:00:00",
         "5",
         FootChoice::Foot30,
         {},
         "Not enough water in the next ten hours"},
        {"always enough",
         "1200",
         "1815",
         ClockChoice::UT,
         "12:00:00",
         "0.5",
         FootChoice::Foot30,
         {{0, 600, 720, 1320}},
         "Enough water for the next ten hours"},
        {"across midnight",
         "2330",
         "1715",
         ClockChoice::UT,
         "21:00:00",
         "3.3",
         FootChoice::Foot30,
         {{19, 279, 1279, 99}},
         "Enough water from 21:19 until 01:40"},
        {"across midnight, summer time",
         "2330",
         "1715",
         ClockChoice::BST,
         "22:00:00",
         "3.3",
         FootChoice::Foot30,
         {{19, 279, 1339, 159}},
         "Enough water from 22:19 until 02:40"},
        {"across midnight, two hours ahead",
         "2330",
         "1715",
         ClockChoice::DST,
         "23:00:00",
         "3.3",
         FootChoice::Foot30,
         {{19, 279, 1399, 219}},
         "Enough water from 23:19 until 03:40"},
    };
    for (const auto& c : cases) {
        TideState state = doverCurve(c.highWater, c.lowWater, c.clock, c.clockTime);
        // The foot is chosen before ApplyMargin, so that FootMargin belongs to this case when the
        // keel line is checked against it.
        state.YachtsmansFoot = c.foot;
        ApplyMargin(state);
        state.Draught = c.draught;
        EXPECT_EQ(EnoughWaterSpans(state), c.spans) << c.name;
        EXPECT_EQ(EnoughWaterText(state), c.text) << c.name;
        EXPECT_EQ(KeelLineHeight(state), LenientNumber(c.draught) + state.FootMargin) << c.name;
    }
}

TEST(EnoughWater, NothingWithoutADraughtOrACurve) {
    TideState state = doverCurve("1200", "1815", ClockChoice::UT, "12:00:00");
    ApplyMargin(state);
    // Read leniently, each of these comes to zero or less, the empty text and the letters as 0.
    for (const char* draught : {"", "0", "-1", "abc"}) {
        state.Draught = draught;
        EXPECT_TRUE(EnoughWaterSpans(state).empty()) << draught;
        EXPECT_EQ(EnoughWaterText(state), "") << draught;
        EXPECT_EQ(KeelLineHeight(state), std::nullopt) << draught;
    }
    // A draught that would do, so the missing curve alone must silence all three.
    state.Draught = "1.5";
    state.Curve.drawn = false;
    EXPECT_TRUE(EnoughWaterSpans(state).empty());
    EXPECT_EQ(EnoughWaterText(state), "");
    EXPECT_EQ(KeelLineHeight(state), std::nullopt);
}

} // namespace
} // namespace ebbrane
