#include "core/tide_curve.h"

#include "core/tide_entry.h"
#include "recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ebbrane {
namespace {

// Standard port only: high water 1200 at 4.5 m, low water 1815 at 1.2 m, range 3.3 m.
TideState dover(const char* highWater = "1200", const char* lowWater = "1815") {
    TideState state;
    state.SPortName = "Dover";
    state.SecPort = SecPortChoice::No;
    state.PTimeHW = highWater;
    state.PHeightHW = "4.5";
    state.PTimeLW = lowWater;
    state.PHeightLW = "1.2";
    EXPECT_EQ(CalcRange(state), std::nullopt);
    return state;
}

// The height a bar stands for, read back from its top.
double barHeight(const RecordingCanvas::Line& bar, double highWater = 4.5) {
    return (2772 - bar.y2) / (2772 / highWater);
}

std::vector<std::string> textsAt(const RecordingCanvas& canvas, double x) {
    std::vector<std::string> found;
    for (const auto& text : canvas.texts) {
        if (text.x == x) {
            found.push_back(text.text);
        }
    }
    return found;
}

TEST(CalcGraph, CentredOnHighWaterComingNext) {
    TideState state = dover();
    RecordingCanvas canvas;
    CalcGraph(state, "10:00:00", canvas);

    EXPECT_EQ(state.NowText, "1000");
    EXPECT_EQ(state.NowUTMins, 600);
    EXPECT_EQ(state.FromHW, -1);
    EXPECT_EQ(state.LaterMins, 1095);
    EXPECT_EQ(state.GraphTitle, "Dover from 1000 (by boat's clock).");

    const auto bars = canvas.linesOf(kBarColour);
    ASSERT_EQ(bars.size(), 601u);
    EXPECT_EQ(bars.front().x1, 10);
    EXPECT_EQ(bars.front().y1, 2772);
    EXPECT_NEAR(barHeight(bars.front()), 4.5 - 1.65 * (1 - std::cos(1.0)), 1e-5);
    EXPECT_NEAR(bars[120].y2, 0, 1e-3); // high water, 1200, reaches the top
    EXPECT_EQ(bars.back().x1, 6010);
    EXPECT_NEAR(state.RiseFall, 1.65 * (1 - std::cos(4.0)), 1e-5);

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

TEST(CalcGraph, LowWaterPastCentresOnHighWater) {
    TideState state = dover("1500", "0900");
    RecordingCanvas canvas;
    CalcGraph(state, "10:00:00", canvas);
    EXPECT_EQ(state.FromHW, -1);
    const auto bars = canvas.linesOf(kBarColour);
    for (std::size_t i = 1; i <= 300; ++i) {
        ASSERT_LT(bars[i].y2, bars[i - 1].y2) << "bar " << i; // rising towards 1500
    }
}

TEST(CalcGraph, LowWaterStillToComeCentresOnLowWater) {
    TideState state = dover("1500", "1100");
    RecordingCanvas canvas;
    CalcGraph(state, "10:00:00", canvas);
    EXPECT_EQ(state.FromHW, 0);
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
    TideState state = dover("0100", "0010");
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

TEST(CalcGraph, WithoutTheNumbersItClearsAndDrawsNothing) {
    struct Case {
        const char* range;
        const char* high;
        const char* low;
        const char* clock;
    };
    const Case cases[] = {
        {"", "4.5", "1.2", "10:00:00"},     // no range yet
        {"3.3", "", "1.2", "10:00:00"},     // no high water height
        {"3.3", "0", "1.2", "10:00:00"},    // high water at the datum
        {"3.3", "4.5m", "1.2", "10:00:00"}, // not a height
        {"3.3", "4.5", "", "10:00:00"},     // centred on a low water without a height
    };
    for (const auto& c : cases) {
        TideState state = dover("1500", "1100");
        state.WorkRange = c.range;
        state.PHeightHW = c.high;
        state.PHeightLW = c.low;
        state.EtaHeight = 2.5F;
        state.EtaMins = 700;
        RecordingCanvas canvas;
        canvas.DrawLine(1, 1, 2, 2, kBarColour);
        CalcGraph(state, c.clock, canvas);
        EXPECT_EQ(canvas.clears, 1) << c.range << '|' << c.high << '|' << c.low;
        EXPECT_TRUE(canvas.lines.empty()) << c.range << '|' << c.high << '|' << c.low;
        EXPECT_EQ(state.EtaHeight, 2.5F);
        EXPECT_EQ(state.GraphTitle, "Dover from 1000 (by boat's clock).");
    }
}

TEST(CalcGraph, AbsurdHeightsStayFiniteAndBounded) {
    const char* heights[] = {"1e300", "1e-320", "-1e308", "1e308"};
    for (const char* high : heights) {
        TideState state = dover();
        state.PHeightHW = high;
        state.WorkRange = "1e308";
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
    state.PHeightHW = "20.5";
    state.WorkRange = "19.3";
    RecordingCanvas canvas;
    CalcGraph(state, "10:00:00", canvas);
    int metreLines = 0;
    for (const auto& line : canvas.linesOf(kScaleColour)) {
        metreLines += line.y1 == line.y2 ? 1 : 0;
    }
    EXPECT_EQ(metreLines, 20);
}

} // namespace
} // namespace ebbrane
