#pragma once

#include "core/typed_tides.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ebbrane {

enum class SecPortChoice { Yes, No };
enum class ClockChoice { UT, BST, DST };
enum class FootChoice { Foot0, Foot30, Foot50, Foot100 };

// How far the sailor has come: the prediction runs only after the tide panel, and opening the
// tide panel again stops it until the prediction panel is opened once more.
enum class Stage : std::int16_t {
    Start = 0,      // neither panel opened yet
    TidePanel = 1,  // the tide panel opened since the prediction last ran
    Predicting = 2, // the curve redrawn every second
};

// Minutes the boat's clock runs ahead of Universal Time, in which tide tables are printed.
constexpr std::int16_t ClockOffsetMins(ClockChoice clock) {
    switch (clock) {
    case ClockChoice::BST:
        return 60;
    case ClockChoice::DST:
        return 120;
    case ClockChoice::UT:
        break;
    }
    return 0;
}

// A tide typed after the calculator's pair, as the table prints it: HHMM in UT and metres.
struct TypedTide {
    std::string time;
    std::string height;

    friend bool operator==(const TypedTide&, const TypedTide&) = default;
};

// A tide the sailor typed after the pair, as the curve takes it: at the port the curve is for
// (a secondary port's differences applied), in minutes after the later tide of the pair.
struct FollowingTide {
    bool high = false;
    int afterPairMins = 0;
    double metres = 0;
    TypedTide typed;

    friend bool operator==(const FollowingTide&, const FollowingTide&) = default;
};

// The tide panel's boxes as a calculation left them: the names, the choice, the standard
// port's tide and the differences.
struct TideEntries {
    std::string portName;
    std::string secPortName;
    SecPortChoice secPort = SecPortChoice::Yes;
    std::array<std::string, 4> tide;        // PTimeHW, PHeightHW, PTimeLW, PHeightLW
    std::array<std::string, 4> differences; // DiffTimeHW, DiffHeightHW, DiffTimeLW, DiffHeightLW

    friend bool operator==(const TideEntries&, const TideEntries&) = default;
};

// The tide the calculator last accepted: the curve, the depth at the ETA and every readout
// are reckoned from it, never from a box edited since. Times are UT minutes after the
// midnight of the entries, unwrapped, as the calculations keep them.
struct AcceptedTide {
    bool given = false;
    std::int16_t hwMins = 0;
    std::int16_t lwMins = 0;
    double hwHeight = 0;
    double lwHeight = 0;
    double range = 0;
    // The secondary port's differences the pair was worked out with (none for a standard
    // port's curve): the tides typed after the pair take them too.
    std::int16_t hwDifferenceMins = 0;
    std::int16_t lwDifferenceMins = 0;
    double hwDifferenceMetres = 0;
    double lwDifferenceMetres = 0;
    // The table's next tides after the pair, in order; a new calculation starts without them.
    std::vector<FollowingTide> following;
    // The boxes it was calculated from.
    TideEntries entries;

    friend bool operator==(const AcceptedTide&, const AcceptedTide&) = default;
};

// The differences last worked out from a secondary port's table, and the standard port's
// tide they were worked out for, both as the tide panel shows them.
struct WorkedDifferences {
    std::array<std::string, 4> tide;        // PTimeHW, PHeightHW, PTimeLW, PHeightLW
    std::array<std::string, 4> differences; // DiffTimeHW, DiffHeightHW, DiffTimeLW, DiffHeightLW
};

// Whether the depth at the ETA is known, and if not, why not.
enum class DepthStatus {
    NoTide,                // no tide accepted: the depth counts as 0, as before any curve
    Estimated,             // EtaDepth holds the depth at the ETA
    NoEta,                 // the ETA box is empty or cannot be read
    EtaBeyondCurve,        // the ETA is more than ten hours ahead
    DraughtUnreadable,     // the draught box cannot be read
    ChartedDepthUnreadable // the charted depth set for the arrival cannot be read
};

// Why the "!" stands.
enum class AlarmReason {
    None,
    NoTide,      // no tide calculated: the water at the ETA is unknown
    ShallowAtEta // the depth at the ETA at or below the margin
};

// What the crew acknowledged, and what makes it a new alarm: another tide, ETA, draught or
// margin, or the alarm clearing in between.
struct Acknowledgement {
    AlarmReason reason = AlarmReason::None;
    AcceptedTide tide;
    bool etaGiven = false;
    std::int32_t etaSecs = 0;
    double draught = 0;
    float margin = 0;
    // The depth at the ETA and the time to run as acknowledged, and when, by the boat's clock.
    float depth = 0;
    double runSecs = 0;
    std::string at;
};

struct PortCurve;

// The curve as CalcGraph last drew it: the tides it runs through, so that the height at any
// of its minutes can be had again without drawing. Times are UT minutes after the midnight of
// the tide entries, unwrapped, as the calculations keep them.
struct TideCurve {
    // False before the first curve and while no tide is accepted.
    bool drawn = false;
    // The curve's first minute: the boat's clock (0 to 1439) and UT (negative just after
    // midnight on summer time).
    std::int16_t startBoatMins = 0;
    std::int16_t startUTMins = 0;
    // The typed tides placed in time, high and low in turn: the calculator's pair at its
    // occurrence nearest the clock, then any typed after it.
    std::vector<CurveTide> tides;
    // The highest of the high waters: the top of the drawing.
    double highHeight = 0;
    // For a listed standard port, the typed tides checked against its prediction and, where
    // they match it, the port's own curve through them; none elsewhere or without a date.
    std::shared_ptr<const PortCurve> port;
    // The port's own curve at each minute, kCurveMinutes + 1 of them, worked out once as the
    // curve is reckoned: the top of the drawing, the bars and the window of water all read
    // them. Kept with the curve while it starts at the same minute on the same port's curve.
    std::shared_ptr<const std::vector<double>> ownHeights;

    friend bool operator==(const TideCurve&, const TideCurve&) = default;
};

// Every figure a tick shows or tells, worked out once: the window shows it, and the beep, the
// desktop, the screen reader and the passage card read it.
struct WatchReport {
    AlarmReason alarm = AlarmReason::None;
    // The alarm told to the crew: the "!" with a draught given. It beeps while sounding.
    bool raised = false;
    bool sounding = false;
    // A curve, an ETA to come within it and a draught: the machine is kept awake.
    bool watching = false;
    // What the depth box's tooltip says: why there is no depth, when there is enough water,
    // an acknowledgement, where the curve is rough.
    std::string depthNote;
    std::string enoughWater;
    std::string curveNote;
    // Where the water gives just the margin under the keel, in metres: draught plus margin,
    // with a curve and a draught.
    std::optional<double> keelHeight;
    // The curve and the draught the window of water and the note were worked out for.
    TideCurve curve;
    std::optional<double> draughtValue;
    // What the tick reckoned from, beside the clock: the figures hold while these do.
    AcceptedTide tide;
    std::string eta;
    bool etaGiven = false;
    std::int32_t etaSecs = 0;
    std::string draught;
    float margin = 0;
    ClockChoice boatClock = ClockChoice::UT;
    double chartedDepth = 0;
    bool chartedDepthUnreadable = false;

    friend bool operator==(const WatchReport&, const WatchReport&) = default;
};

// Everything the main window shows or is typed into it, and the working values the
// calculations hand to one another. One of these lives as long as the window.
struct TideState {
    // Entries, as typed.
    std::string SPortName;
    std::string PTimeHW;
    std::string PHeightHW;
    std::string PTimeLW;
    std::string PHeightLW;
    std::string SecPortName;
    std::string DiffTimeHW;
    std::string DiffHeightHW;
    std::string DiffTimeLW;
    std::string DiffHeightLW;
    std::string ETA;
    std::string Draught;

    // Choices.
    SecPortChoice SecPort = SecPortChoice::Yes;
    ClockChoice BoatClock = ClockChoice::UT;
    FootChoice YachtsmansFoot = FootChoice::Foot30;

    // Displays.
    std::string SecPortTimeHW;
    std::string SecPortTimeLW;
    std::string SecPortHeightHW;
    std::string SecPortHeightLW;
    std::string WorkRange;
    std::string RangeType = "Standard";
    bool DifferencesShown = true;
    std::string GraphTitle;
    std::string Run = "00:00:00";
    std::string DepthLeft;
    std::string Foot;
    bool Warning = false;
    std::string TimeNow;
    std::string TodayDate;
    std::string ShowTimeAs = "UT";

    // Working variables.
    ebbrane::Stage Stage = Stage::Start;
    std::string TimeText;
    std::int16_t TimeMins = 0;
    std::int16_t TimeBad = 0;
    std::int16_t TimeNeg = 0;
    std::int32_t EtaSecs = 0;
    // The ETA box holds a time that could be read; EtaSecs means nothing otherwise.
    bool EtaGiven = false;
    // Why the ETA typed was refused, for the sailor; empty when it was not.
    std::string EtaRefusal;
    double Secs = 0;
    std::string ClockText;
    std::int32_t NowSecs = 0;
    float EtaMins = 0;
    float EtaHeight = 0;
    float EtaDepth = 0;
    DepthStatus Depth = DepthStatus::NoTide;
    float FootMargin = 0;
    // The charted depth at the arrival's spot, metres below chart datum (negative for a drying
    // height), counted in the depth at the ETA, the alarm and the readouts: 0 unless the
    // passage plan sets it for the arrival. Set for it but unreadable, no depth is estimated.
    double ChartedDepth = 0;
    bool ChartedDepthUnreadable = false;
    std::string DepthText;
    std::int16_t StdHWMins = 0;
    std::int16_t StdLWMins = 0;
    std::int16_t DiffHWMins = 0;
    std::int16_t DiffLWMins = 0;
    std::int16_t SecHWMins = 0;
    std::int16_t SecLWMins = 0;
    std::int16_t GraphHWMins = 0;
    std::int16_t GraphLWMins = 0;
    std::string GraphHWHeight;
    std::string GraphLWHeight;
    std::string PortName;
    std::string NowText;
    std::int16_t NowMins = 0;
    std::int16_t NowUTMins = 0;
    // The boat's date, days after 1970-01-01, as its clock reads: the day the tide table's
    // page is for. The window gives it each tick; without it no port's own curve is drawn.
    std::optional<std::int32_t> BoatDate;
    AcceptedTide Tide;
    TideCurve Curve;
    std::optional<WorkedDifferences> Worked;
    // The alarm as the crew acknowledged it; forgotten as it clears or becomes a new one.
    std::optional<Acknowledgement> Acknowledged;
    // The last tick's figures.
    WatchReport Report;
    // The curve the canvas shows, drawn last; none before the first drawing.
    std::optional<TideCurve> CanvasCurve;
};

} // namespace ebbrane
