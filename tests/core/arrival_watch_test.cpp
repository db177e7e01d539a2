#include "core/arrival_watch.h"

#include "core/tide_entry.h"
#include "recording_canvas.h"

#include <gtest/gtest.h>

namespace ebbrane {
namespace {

TEST(ChangeEta, ReadsTheDigitsRightAligned) {
    struct Case {
        const char* typed;
        const char* after;
        int secs;
        const char* run;
    };
    const Case cases[] = {
        {"", "", 0, ""},
        {"5", "5", 300, "5"},
        {"45", "45", 2700, "45"},
        {"930", "930", 34200, "930"},
        {"0930", "0930", 34200, "0930"},
        {"999", "999", 38340, "999"},
        {"2359", "2359", 86340, "2359"},
        {"2400", "0000", 0, "0000"},
        {"2401", "", 0, ""},
        {"2360", "", 0, ""},
        {"1275", "", 0, ""},
        {"12345", "", 0, ""},
        {"a", "a", 0, "a"},
        {"a30", "a30", 1800, "a30"},
        {"1234567890123456789", "", 0, ""},
        {"€€€", "€€€", 0, "€€€"},
        {"-5", "", 0, ""},
        {"-130", "", 0, ""},
    };
    for (const auto& c : cases) {
        TideState state;
        state.EtaSecs = 4242;
        state.Run = "stale";
        state.ETA = c.typed;
        ChangeEta(state);
        EXPECT_EQ(state.ETA, c.after) << '"' << c.typed << '"';
        EXPECT_EQ(state.EtaSecs, c.secs) << '"' << c.typed << '"';
        EXPECT_EQ(state.Run, c.run) << '"' << c.typed << '"';
    }
}

TEST(ApplyMargin, TakesTheChosenFootAndShowsTheEta) {
    struct Case {
        FootChoice foot;
        const char* text;
        float margin;
    };
    const Case cases[] = {{FootChoice::Foot0, "0.0m", 0.0F},
                          {FootChoice::Foot30, "0.30m", 0.3F},
                          {FootChoice::Foot50, "0.50m", 0.5F},
                          {FootChoice::Foot100, "1.0m", 1.0F}};
    for (const auto& c : cases) {
        TideState state;
        state.YachtsmansFoot = c.foot;
        state.ETA = "1430";
        ApplyMargin(state);
        EXPECT_EQ(state.Foot, c.text);
        EXPECT_EQ(state.FootMargin, c.margin);
        EXPECT_EQ(state.Run, "1430");
    }
}

TEST(FormatDepth, CutsAfterTheThirdDecimal) {
    const std::pair<float, const char*> cases[] = {
        {1.2345F, "1.234"},    {0.5F, ".5"},           {-0.25F, "-.25"}, {2.0F, "2"},
        {-1.23456F, "-1.234"}, {12.345678F, "12.345"}, {123.0F, "123"},  {0.001F, ".001"},
        {0.0F, "0"},           {-3.0F, "-3"},          {0.3F, ".3"},
    };
    for (const auto& [depth, text] : cases) {
        EXPECT_EQ(FormatDepth(depth), text) << depth;
    }
}

class Watch : public ::testing::Test {
  protected:
    void tick(const char* clock) {
        Tick(state, clock, "13/12/2026", canvas, [this] { ++beeps; });
    }

    TideState state;
    RecordingCanvas canvas;
    int beeps = 0;
};

TEST_F(Watch, CountsDownToTheEtaAndOnIntoTomorrow) {
    state.EtaSecs = 34200;
    const std::pair<const char*, const char*> cases[] = {
        {"09:00:00", "00:30:00"}, {"09:30:00", "00:00:00"}, {"09:30:01", "23:59:59"}};
    for (const auto& [clock, run] : cases) {
        tick(clock);
        EXPECT_EQ(state.Run, run) << clock;
        EXPECT_EQ(state.TimeNow, clock);
    }
    EXPECT_EQ(state.TodayDate, "13/12/2026");
    EXPECT_EQ(state.NowSecs, 34201);
    EXPECT_EQ(canvas.clears, 0); // no curve before the prediction panel
}

TEST_F(Watch, AlarmAtOrBelowTheMarginBeepsOnlyWithADraught) {
    struct Case {
        float margin;
        float depth;
        const char* draught;
        bool warning;
        int beeps;
    };
    const Case cases[] = {
        {0.3F, 0.3F, "1.5", true, 1}, {0.3F, 0.31F, "1.5", false, 0}, {0.3F, 0.3F, "", true, 0},
        {0.3F, 0.3F, "0", true, 0},   {0.0F, 0.0F, "abc", true, 0},   {0.5F, -2.0F, "2m", true, 1},
    };
    for (const auto& c : cases) {
        state.FootMargin = c.margin;
        state.EtaDepth = c.depth;
        state.Draught = c.draught;
        state.Warning = !c.warning;
        beeps = 0;
        tick("12:00:00");
        EXPECT_EQ(state.Warning, c.warning) << c.margin << ' ' << c.depth << ' ' << c.draught;
        EXPECT_EQ(beeps, c.beeps) << c.margin << ' ' << c.depth << ' ' << c.draught;
    }
}

TEST_F(Watch, PredictionRedrawsAndDerivesTheDepthEachTick) {
    state.SecPort = SecPortChoice::No;
    state.PTimeHW = "1200";
    state.PHeightHW = "4.5";
    state.PTimeLW = "1815";
    state.PHeightLW = "1.2";
    ASSERT_EQ(CalcRange(state), std::nullopt);
    state.ETA = "1200";
    ChangeEta(state);
    state.Draught = "1.8";
    ApplyMargin(state);
    state.Stage = 2;

    tick("10:00:00");
    EXPECT_EQ(canvas.clears, 1);
    EXPECT_EQ(state.EtaMins, 720);
    EXPECT_EQ(state.EtaHeight, 4.5F); // the ETA is at high water
    EXPECT_EQ(state.DepthLeft, "2.7");
    EXPECT_FALSE(state.Warning);
    EXPECT_EQ(beeps, 0);

    // A deeper draught leaves less than the margin under the keel.
    state.Draught = "4.3";
    tick("10:00:01");
    EXPECT_EQ(canvas.clears, 2);
    EXPECT_EQ(state.DepthLeft, ".2");
    EXPECT_TRUE(state.Warning);
    EXPECT_EQ(beeps, 1);

    // Back on the tide panel the curve stops, and the alarm keeps the last depth.
    state.Stage = 1;
    tick("10:00:02");
    EXPECT_EQ(canvas.clears, 2);
    EXPECT_TRUE(state.Warning);
    EXPECT_EQ(beeps, 2);
}

TEST_F(Watch, EtaBeyondTheCurveKeepsTheLastCapturedHeight) {
    state.SecPort = SecPortChoice::No;
    state.PTimeHW = "1200";
    state.PHeightHW = "4.5";
    state.PTimeLW = "1815";
    state.PHeightLW = "1.2";
    ASSERT_EQ(CalcRange(state), std::nullopt);
    state.Stage = 2;
    state.EtaHeight = 3.0F;
    state.Draught = "1";
    state.ETA = "2300"; // 13 hours ahead
    ChangeEta(state);
    tick("10:00:00");
    tick("10:00:01");
    EXPECT_EQ(state.EtaHeight, 3.0F);
    EXPECT_EQ(state.DepthLeft, "2");
}

} // namespace
} // namespace ebbrane
