#include "core/alarm.h"

#include "core/arrival_watch.h"
#include "core/following_tides.h"
#include "core/tide_entry.h"
#include "dover.h"

#include <gtest/gtest.h>

#include <string>

namespace ebbrane {
namespace {

// Dover's tide (high water 1200 at 4.5 m) with an ETA at high water: the depth there is 4.5 m
// less the draught. The watch keeps a clock of its own and counts its beeps.
class Alarm : public ::testing::Test {
  protected:
    void SetUp() override {
        state = dover();
        state.ETA = "1200";
        ChangeEta(state);
        state.Stage = Stage::Predicting;
    }
    void set(FootChoice foot, const char* draught) {
        state.YachtsmansFoot = foot;
        ApplyMargin(state);
        state.Draught = draught;
    }
    void tick(const char* clock) {
        NoCanvas canvas;
        Tick(state, clock, "14/12/2026", canvas, [this] { ++beeps; });
    }

    TideState state;
    int beeps = 0;
};

// One rule decides the "!", the beep, the desktop's notification and the screen reader's.
TEST_F(Alarm, OneRuleForEveryChannel) {
    struct Case {
        const char* name;
        FootChoice foot;
        const char* draught;
        const char* eta;
        bool tide;
        AlarmReason alarm;
        bool raised;
    };
    const Case cases[] = {
        {"no tide, no draught", FootChoice::Foot30, "", "1200", false, AlarmReason::NoTide, false},
        {"no tide, a draught", FootChoice::Foot30, "1.8", "1200", false, AlarmReason::NoTide, true},
        {"no draught", FootChoice::Foot30, "", "1200", true, AlarmReason::None, false},
        {"no ETA", FootChoice::Foot30, "4.4", "", true, AlarmReason::None, false},
        {"an ETA beyond the curve", FootChoice::Foot30, "4.4", "2030", true, AlarmReason::None,
         false},
        {"a draught that cannot be read", FootChoice::Foot30, "4,4m", "1200", true,
         AlarmReason::None, false},
        {"just above no margin", FootChoice::Foot0, "4.49", "1200", true, AlarmReason::None, false},
        {"at no margin", FootChoice::Foot0, "4.5", "1200", true, AlarmReason::ShallowAtEta, true},
        {"below no margin", FootChoice::Foot0, "4.6", "1200", true, AlarmReason::ShallowAtEta,
         true},
        {"just above 0.30 m", FootChoice::Foot30, "4.19", "1200", true, AlarmReason::None, false},
        {"at 0.30 m", FootChoice::Foot30, "4.2", "1200", true, AlarmReason::ShallowAtEta, true},
        {"below 0.30 m", FootChoice::Foot30, "4.3", "1200", true, AlarmReason::ShallowAtEta, true},
        {"just above 0.50 m", FootChoice::Foot50, "3.99", "1200", true, AlarmReason::None, false},
        {"at 0.50 m", FootChoice::Foot50, "4", "1200", true, AlarmReason::ShallowAtEta, true},
        {"just above 1 m", FootChoice::Foot100, "3.49", "1200", true, AlarmReason::None, false},
        {"at 1 m", FootChoice::Foot100, "3.5", "1200", true, AlarmReason::ShallowAtEta, true},
        {"below 1 m", FootChoice::Foot100, "3.6", "1200", true, AlarmReason::ShallowAtEta, true},
    };
    for (const auto& c : cases) {
        SetUp();
        if (!c.tide) {
            state.Tide = {};
        }
        state.ETA = c.eta;
        ChangeEta(state);
        set(c.foot, c.draught);
        beeps = 0;
        tick("10:00:00");
        const WatchReport& report = state.Report;
        EXPECT_EQ(report.alarm, c.alarm) << c.name;
        EXPECT_EQ(state.Warning, c.alarm != AlarmReason::None) << c.name;
        EXPECT_EQ(report.raised, c.raised) << c.name;
        EXPECT_EQ(report.sounding, c.raised) << c.name;
        EXPECT_EQ(beeps, c.raised ? 1 : 0) << c.name;
        EXPECT_EQ(AlarmTitle(state).empty(), c.alarm == AlarmReason::None) << c.name;
    }
}

// A charted depth set for the arrival counts in the depth at the ETA, the alarm and the
// readouts; left at 0 nothing changes.
TEST_F(Alarm, ACountedChartedDepthOrDryingHeightMovesTheDepthAndTheAlarm) {
    set(FootChoice::Foot30, "4.0");
    tick("10:00:00");
    const TideState uncounted = state;
    EXPECT_EQ(state.DepthLeft, ".5");
    EXPECT_FALSE(state.Warning);
    EXPECT_EQ(ChartedDepthText(state), "");

    state.ChartedDepth = -0.4; // a drying height: 0.1 m below the keel at the ETA
    EXPECT_FALSE(ReadoutsCurrent(state));
    tick("10:00:00");
    EXPECT_EQ(state.DepthLeft, ".1");
    EXPECT_TRUE(state.Report.raised);
    EXPECT_EQ(state.Report.keelHeight, KeelLineHeight(4.0, 0.3F, -0.4));
    EXPECT_NE(state.Report.depthNote.find("At the spot a drying height of 0.40 m is counted"),
              std::string::npos)
        << state.Report.depthNote;

    state.ChartedDepth = 1.5;
    tick("10:00:00");
    EXPECT_EQ(state.DepthLeft, "2");
    EXPECT_FALSE(state.Warning);
    EXPECT_EQ(state.Report.enoughWater, "Enough water from 10:00 until 15:12");
    EXPECT_NE(state.Report.enoughWater, uncounted.Report.enoughWater);

    // Set for the arrival but unreadable: no depth is estimated from it, nor any water.
    state.ChartedDepth = 0;
    state.ChartedDepthUnreadable = true;
    tick("10:00:00");
    EXPECT_EQ(state.Depth, DepthStatus::ChartedDepthUnreadable);
    EXPECT_EQ(state.DepthLeft, "");
    EXPECT_EQ(state.Report.enoughWater, "");
    EXPECT_FALSE(state.Report.keelHeight);
    EXPECT_EQ(EnoughWaterText(state), "");

    state.ChartedDepthUnreadable = false;
    tick("10:00:00");
    EXPECT_EQ(state.Report, uncounted.Report);
    EXPECT_EQ(state.DepthLeft, uncounted.DepthLeft);
}

TEST_F(Alarm, EachChannelSaysWhy) {
    set(FootChoice::Foot30, "4.3");
    tick("10:00:00");
    EXPECT_EQ(AlarmTitle(state), "Not enough water at the ETA");
    // The depth as the depth box shows it.
    EXPECT_EQ(state.DepthLeft, ".2");
    EXPECT_EQ(AlarmBody(state), "At 12:00 (boat's clock): .2 m below the keel, margin 0.30 m");

    state.PTimeLW = "1310"; // an hour and ten minutes from high water: no tide
    EXPECT_TRUE(CalcRange(state));
    tick("10:00:01");
    EXPECT_EQ(AlarmTitle(state), "Water at the ETA unknown");
    EXPECT_EQ(AlarmBody(state), "No tide has been calculated, so the water at the ETA is "
                                "unknown: work out the tide on the tide panel");
    EXPECT_EQ(state.Report.depthNote, "No depth: no tide has been calculated on the tide panel");
    EXPECT_EQ(state.DepthLeft, "");
}

// Acknowledged, the beep stops and the "!" stays; each way the alarm sounds again.
TEST_F(Alarm, AcknowledgedItIsSilentUntilItSoundsAgain) {
    struct Case {
        const char* name;
        void (*change)(TideState&);
        const char* clock; // the tick after the change
        bool soundsAgain;
    };
    const Case cases[] = {
        {"nothing changes", [](TideState&) {}, "10:00:05", false},
        // The depth at the ETA gone down since, the entries as they were.
        {"less than a tenth shallower than acknowledged",
         [](TideState& s) { s.Acknowledged->depth += 0.09F; }, "10:00:05", false},
        {"a tenth shallower than acknowledged", [](TideState& s) { s.Acknowledged->depth += 0.1F; },
         "10:00:05", true},
        {"a new draught", [](TideState& s) { s.Draught = "4.31"; }, "10:00:05", true},
        {"half an hour before the ETA", [](TideState&) {}, "11:30:00", true},
        {"a minute before that", [](TideState&) {}, "11:29:00", false},
        {"a new margin",
         [](TideState& s) {
             s.YachtsmansFoot = FootChoice::Foot50;
             ApplyMargin(s);
         },
         "10:00:05", true},
        {"a new ETA",
         [](TideState& s) {
             s.ETA = "1201";
             ChangeEta(s);
         },
         "10:00:05", true},
        {"a new tide",
         [](TideState& s) {
             s.PHeightHW = "4.4";
             EXPECT_EQ(CalcRange(s), std::nullopt);
         },
         "10:00:05", true},
        {"the next tides typed",
         [](TideState& s) {
             std::vector<TypedTide> next{{"0040", "4.7"}};
             EXPECT_EQ(AcceptFollowingTides(s, next), std::nullopt);
         },
         "10:00:05", true},
    };
    for (const auto& c : cases) {
        SetUp();
        set(FootChoice::Foot30, "4.3");
        tick("10:00:00");
        ASSERT_TRUE(AcknowledgeAlarm(state)) << c.name;
        EXPECT_FALSE(state.Report.sounding) << c.name;
        beeps = 0;
        tick("10:00:01");
        EXPECT_EQ(beeps, 0) << c.name;
        EXPECT_TRUE(state.Warning) << c.name;
        EXPECT_TRUE(state.Report.raised) << c.name;
        c.change(state);
        tick(c.clock);
        EXPECT_EQ(beeps, c.soundsAgain ? 1 : 0) << c.name;
        EXPECT_EQ(state.Acknowledged.has_value(), !c.soundsAgain) << c.name;
    }
}

// The crew acknowledges the alarm on show, as the last tick decided it: a tide, ETA, draught or
// margin changed since is a new alarm, and sounds at the next tick even if the press came
// before it.
TEST_F(Alarm, AnAcknowledgementIsOfTheAlarmOnShow) {
    struct Case {
        const char* name;
        void (*change)(TideState&);
    };
    const Case cases[] = {
        {"a new ETA",
         [](TideState& s) {
             s.ETA = "1201";
             ChangeEta(s);
         }},
        {"a new tide",
         [](TideState& s) {
             s.PHeightHW = "4.4";
             EXPECT_EQ(CalcRange(s), std::nullopt);
         }},
        {"a new margin",
         [](TideState& s) {
             s.YachtsmansFoot = FootChoice::Foot50;
             ApplyMargin(s);
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        set(FootChoice::Foot30, "4.3");
        tick("10:00:00");
        c.change(state);
        ASSERT_TRUE(AcknowledgeAlarm(state)) << c.name;
        beeps = 0;
        tick("10:00:01");
        EXPECT_EQ(beeps, 1) << c.name;
        EXPECT_FALSE(state.Acknowledged.has_value()) << c.name;
    }
}

TEST_F(Alarm, AClearedAlarmThatComesBackSoundsAgain) {
    set(FootChoice::Foot30, "4.3");
    tick("10:00:00");
    ASSERT_TRUE(AcknowledgeAlarm(state));
    state.Draught = "1.8";
    tick("10:00:01");
    EXPECT_FALSE(state.Warning);
    state.Draught = "4.3";
    beeps = 0;
    tick("10:00:02");
    EXPECT_EQ(beeps, 1);
}

TEST_F(Alarm, TheTooltipSaysWhenAndWhatSoundsItAgain) {
    set(FootChoice::Foot30, "4.3");
    tick("10:00:00");
    TideState quiet;
    EXPECT_FALSE(AcknowledgeAlarm(quiet)); // nothing raised, nothing acknowledged
    EXPECT_FALSE(quiet.Acknowledged);
    ASSERT_TRUE(AcknowledgeAlarm(state));
    const std::string acknowledged =
        "Acknowledged at 10:00; it sounds again if the depth at the ETA falls to .1 m, at "
        "11:30, half an hour before the ETA, if there is still not enough water, if it clears "
        "and comes back, or with a new tide, ETA, draught or margin.";
    EXPECT_EQ(AcknowledgementText(state), acknowledged);
    tick("10:00:01");
    EXPECT_NE(state.Report.depthNote.find(acknowledged), std::string::npos);
}

} // namespace
} // namespace ebbrane
