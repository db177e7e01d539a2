#include "core/arrival_watch.h"

#include "core/numbers.h"
#include "core/tide_curve.h"
#include "core/tide_entry.h"
#include "dover.h"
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
        {"999", "999", 0, ""},
        {"2359", "2359", 86340, "2359"},
        {"2400", "0000", 0, "0000"},
        {"2401", "", 0, ""},
        {"2360", "", 0, ""},
        {"1275", "", 0, ""},
        {"12345", "", 0, ""},
        {"a", "a", 0, ""},
        {"a30", "a30", 0, ""},
        {"1234567890123456789", "", 0, ""},
        {"€€€", "€€€", 0, ""},
        {"-5", "-5", 0, ""},
        {"-130", "-130", 0, ""},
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
    void enterDover() { state = dover(); }

    TideState state;
    RecordingCanvas canvas;
    int beeps = 0;
};

TEST_F(Watch, CountsDownToTheEtaAndOnIntoTomorrow) {
    state.ETA = "0930";
    ChangeEta(state);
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

    // No ETA, nothing to count down to: an empty box is not midnight.
    state.ETA = "";
    ChangeEta(state);
    tick("09:30:02");
    EXPECT_EQ(state.Run, "");
}

TEST_F(Watch, WithoutATideTheSignStandsAndBeepsOnlyWithADraught) {
    struct Case {
        const char* draught;
        int beeps;
    };
    const Case cases[] = {{"", 0}, {"0", 0}, {"abc", 0}, {"2m", 0}, {"1.5", 1}, {"1,5", 1}};
    for (const auto& c : cases) {
        state.Draught = c.draught;
        state.Warning = false;
        beeps = 0;
        tick("12:00:00");
        EXPECT_EQ(state.Depth, DepthStatus::NoTide) << c.draught;
        EXPECT_TRUE(state.Warning) << c.draught;
        EXPECT_EQ(beeps, c.beeps) << c.draught;
        EXPECT_EQ(state.DepthLeft, "") << c.draught;
    }
}

TEST_F(Watch, PredictionDrawsEachNewCurveAndDerivesTheDepthEachTick) {
    ASSERT_NO_FATAL_FAILURE(enterDover());
    state.ETA = "1200";
    ChangeEta(state);
    state.Draught = "1.8";
    ApplyMargin(state);
    state.Stage = Stage::Predicting;

    tick("10:00:00");
    EXPECT_EQ(canvas.clears, 1);
    EXPECT_EQ(state.EtaMins, 720);
    EXPECT_EQ(state.EtaHeight, 4.5F); // the ETA is at high water
    EXPECT_EQ(state.DepthLeft, "2.7");
    EXPECT_FALSE(state.Warning);
    EXPECT_EQ(beeps, 0);

    // A deeper draught leaves less than the margin under the keel. Within the minute the
    // canvas still shows the curve: it is not drawn again.
    state.Draught = "4.3";
    tick("10:00:01");
    EXPECT_EQ(canvas.clears, 1);
    EXPECT_EQ(state.DepthLeft, ".2");
    EXPECT_TRUE(state.Warning);
    EXPECT_EQ(beeps, 1);

    // The next minute's curve starts a minute on: drawn afresh.
    tick("10:01:00");
    EXPECT_EQ(canvas.clears, 2);
    EXPECT_EQ(beeps, 2);

    // Back on the tide panel the curve stops, and the depth goes on from the same tide.
    state.Stage = Stage::TidePanel;
    tick("10:01:02");
    EXPECT_EQ(canvas.clears, 2);
    EXPECT_EQ(state.DepthLeft, ".2");
    EXPECT_TRUE(state.Warning);
    EXPECT_EQ(beeps, 3);

    // A new tide accepted there counts from the next tick, before the curve is opened again;
    // opened again within the same minute, the new tide's curve is drawn.
    state.PHeightHW = "5.5";
    ASSERT_EQ(CalcRange(state), std::nullopt);
    tick("10:01:03");
    EXPECT_EQ(canvas.clears, 2);
    EXPECT_EQ(state.DepthLeft, "1.2");
    EXPECT_FALSE(state.Warning);
    EXPECT_EQ(beeps, 3);
    state.Stage = Stage::Predicting;
    tick("10:01:04");
    EXPECT_EQ(canvas.clears, 3);

    // A height edited without the calculator changes nothing.
    state.PHeightHW = "4.5";
    tick("10:01:05");
    EXPECT_EQ(state.DepthLeft, "1.2");
    EXPECT_EQ(canvas.clears, 3);
}

// No depth is shown that nobody estimated: for an ETA beyond the ten hours of the curve, with
// no ETA, or with a draught that cannot be read, no number, no sign and no beep.
TEST_F(Watch, NoDepthBeyondTheCurveWithoutAnEtaOrAReadableDraught) {
    struct Case {
        const char* eta;
        const char* draught;
        DepthStatus status;
        const char* depth;
    };
    const Case cases[] = {
        {"2000", "4.4", DepthStatus::Estimated, "-2.586"}, // ten hours on: the curve's last bar
        {"2001", "4.4", DepthStatus::EtaBeyondCurve, ""},
        {"2300", "4.4", DepthStatus::EtaBeyondCurve, ""},
        {"0600", "4.4", DepthStatus::EtaBeyondCurve, ""}, // tomorrow morning
        {"1000", "4.4", DepthStatus::EtaBeyondCurve, ""}, // now is tomorrow's
        {"", "4.4", DepthStatus::NoEta, ""},
        {"abcd", "4.4", DepthStatus::NoEta, ""},
        {"1200", "-1", DepthStatus::DraughtUnreadable, ""},
        {"1200", "abc", DepthStatus::DraughtUnreadable, ""},
        {"1200", "99", DepthStatus::DraughtUnreadable, ""},
    };
    ASSERT_NO_FATAL_FAILURE(enterDover());
    ApplyMargin(state);
    state.Stage = Stage::Predicting;
    for (const auto& c : cases) {
        state.ETA = c.eta;
        ChangeEta(state);
        state.Draught = c.draught;
        beeps = 0;
        tick("10:00:00");
        tick("10:00:01");
        EXPECT_EQ(state.Depth, c.status) << c.eta << ' ' << c.draught;
        EXPECT_EQ(state.DepthLeft, c.depth) << c.eta << ' ' << c.draught;
        const bool alarm = c.status == DepthStatus::Estimated;
        EXPECT_EQ(state.Warning, alarm) << c.eta << ' ' << c.draught;
        EXPECT_EQ(beeps, alarm ? 2 : 0) << c.eta << ' ' << c.draught;
        EXPECT_EQ(DepthStatusText(state.Depth).empty(), alarm) << c.eta << ' ' << c.draught;
    }
}

TEST(ChangeEta, WhatCannotBeReadIsNoEtaAndSaysWhy) {
    struct Case {
        const char* typed;
        const char* after;
        const char* refusal;
    };
    const Case cases[] = {
        {"12:30", "12:30", "'12:30' is not a time: type four figures, HHMM, e.g. 1230"},
        {"abcd", "abcd", "'abcd' is not a time: type four figures, HHMM, e.g. 0930"},
        {"2401", "", "'2401' is not a time: type four figures, HHMM, e.g. 0930"},
        // Minutes past 59 are a slip, not another time.
        {"0975", "", "'0975' is not a time: the minutes run from 00 to 59"},
        {"0960", "", "'0960' is not a time: the minutes run from 00 to 59"},
        {"999", "999", "'999' is not a time: the minutes run from 00 to 59"},
        {"99", "99", "'99' is not a time: the minutes run from 00 to 59"},
        // Figures still being typed on their way to a time are no time yet, and no slip.
        {"174", "174", ""},
        {"69", "69", "'69' is not a time: the minutes run from 00 to 59"},
        {"65", "65", ""},
        {"1230", "1230", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        TideState state;
        state.ETA = c.typed;
        ChangeEta(state);
        EXPECT_EQ(state.ETA, c.after) << c.typed;
        EXPECT_EQ(state.EtaRefusal, c.refusal) << c.typed;
        EXPECT_EQ(state.EtaGiven, c.typed == std::string_view("1230")) << c.typed;
    }
}

TEST_F(Watch, EnoughWaterFollowsTheDraughtAndTheClock) {
    ASSERT_NO_FATAL_FAILURE(enterDover());
    ApplyMargin(state);
    state.Draught = "2.5";
    state.Stage = Stage::Predicting;
    tick("12:00:00");
    EXPECT_EQ(EnoughWaterText(state), "Enough water from 12:00 until 15:12");
    EXPECT_EQ(KeelLineHeight(state), 2.5 + 0.3F);

    // A draught changed between two ticks counts at once.
    state.Draught = "5";
    EXPECT_EQ(EnoughWaterText(state), "Not enough water in the next ten hours");
    EXPECT_EQ(KeelLineHeight(state), 5.0 + 0.3F);
    state.Draught = "2.5";
    tick("12:01:30");
    EXPECT_EQ(EnoughWaterText(state), "Enough water from 12:01 until 15:12");
    EXPECT_EQ(EnoughWaterSpans(state).front().first, 0);
}

TEST_F(Watch, EnoughWaterAtTheEtaIsWhenTheAlarmIsQuiet) {
    ASSERT_NO_FATAL_FAILURE(enterDover());
    state.ETA = "1200"; // high water: 4.5 m exactly
    ChangeEta(state);
    state.Stage = Stage::Predicting;
    struct Case {
        FootChoice foot;
        const char* draught;
        bool warning;
    };
    const Case cases[] = {
        {FootChoice::Foot0, "4.5", true},   {FootChoice::Foot0, "4.49", false},
        {FootChoice::Foot30, "4.2", true},  {FootChoice::Foot30, "4.19", false},
        {FootChoice::Foot50, "4.0", true},  {FootChoice::Foot50, "3.99", false},
        {FootChoice::Foot100, "3.5", true}, {FootChoice::Foot100, "3.49", false},
        {FootChoice::Foot100, "9", true},
    };
    constexpr int kEtaMinute = 120; // from 10:00
    for (const auto& c : cases) {
        state.YachtsmansFoot = c.foot;
        ApplyMargin(state);
        state.Draught = c.draught;
        tick("10:00:00");
        ASSERT_EQ(state.Warning, c.warning) << c.draught << " with " << state.Foot;
        bool enough = false;
        for (const WaterSpan& span : EnoughWaterSpans(state)) {
            enough = enough || (span.first <= kEtaMinute && kEtaMinute <= span.last);
        }
        EXPECT_EQ(enough, !state.Warning) << c.draught << " with " << state.Foot;
    }
}

TEST_F(Watch, ExactlyTheMarginAtTheEtaIsNotEnoughWater) {
    ASSERT_NO_FATAL_FAILURE(enterDover());
    state.YachtsmansFoot = FootChoice::Foot50;
    ApplyMargin(state);
    state.Stage = Stage::Predicting;
    // For ETAs through the ebb, the draught that leaves just the margin under the keel there.
    for (int etaMinute = 121; etaMinute <= 180; ++etaMinute) {
        state.ETA = std::to_string(1000 + etaMinute / 60 * 100 + etaMinute % 60);
        ChangeEta(state);
        state.Draught = "1";
        tick("10:00:00");
        state.Draught = PlainDecimal(static_cast<double>(state.EtaHeight) - 0.5, 17);
        tick("10:00:00");
        ASSERT_TRUE(state.Warning) << state.ETA;
        const std::vector<WaterSpan> spans = EnoughWaterSpans(state);
        ASSERT_FALSE(spans.empty()) << state.ETA;
        EXPECT_EQ(spans.front().last, etaMinute - 1) << state.ETA;
    }
}

} // namespace
} // namespace ebbrane
