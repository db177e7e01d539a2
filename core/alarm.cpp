#include "core/alarm.h"

#include "core/arrival_watch.h"
#include "core/clock_texts.h"
#include "core/numbers.h"
#include "core/tide_curve.h"

namespace ebbrane {
namespace {

// The time still to run to the ETA at the tick's second, as the tick shows it (the tick's own
// Secs is spent writing it); none without an ETA.
std::optional<std::int32_t> runSecs(bool etaGiven, std::int32_t etaSecs, std::int32_t nowSecs) {
    if (!etaGiven) {
        return std::nullopt;
    }
    return SecsToRun(etaSecs, nowSecs);
}

// An acknowledgement holds while its alarm stands as it was: the same cause, tide, ETA,
// draught and margin, the depth no more than a tenth of a metre worse, and the last half hour
// before the ETA not begun since.
bool stillHolds(const Acknowledgement& ack, const TideState& state, double draught) {
    const WatchReport& report = state.Report;
    if (!report.raised || ack.reason != report.alarm || ack.tide != state.Tide ||
        ack.etaGiven != state.EtaGiven || ack.etaSecs != state.EtaSecs || ack.draught != draught ||
        ack.margin != state.FootMargin) {
        return false;
    }
    // A float's tenth is not quite a tenth: a hundredth of a millimetre settles it.
    if (report.alarm == AlarmReason::ShallowAtEta &&
        ack.depth - state.EtaDepth >= kWorseningMetres - 1e-5F) {
        return false;
    }
    const std::optional<std::int32_t> run = runSecs(state.EtaGiven, state.EtaSecs, state.NowSecs);
    return !(run && ack.runSecs > kLastCallSecs && *run <= kLastCallSecs);
}

std::string depthNote(const TideState& state) {
    std::string note;
    for (const std::string& line :
         {DepthStatusText(state.Depth), ChartedDepthText(state), state.Report.enoughWater,
          AcknowledgementText(state), state.Report.curveNote}) {
        if (!line.empty()) {
            note += (note.empty() ? "" : "\n") + line;
        }
    }
    return note;
}

} // namespace

void DecideAlarm(TideState& state, const Reading& draughtRead) {
    WatchReport& report = state.Report;
    const std::optional<double> draught = GivenDraught(draughtRead);
    report.alarm = AlarmReason::None;
    if (state.Depth == DepthStatus::NoTide) {
        report.alarm = AlarmReason::NoTide;
    } else if (state.Depth == DepthStatus::Estimated &&
               !EnoughWater(state.EtaDepth, state.FootMargin)) {
        report.alarm = AlarmReason::ShallowAtEta;
    }
    state.Warning = report.alarm != AlarmReason::None;
    report.raised = state.Warning && draught.has_value();
    report.watching = state.Depth == DepthStatus::Estimated && draught.has_value();
    if (state.Acknowledged && !stillHolds(*state.Acknowledged, state, draught.value_or(0))) {
        state.Acknowledged.reset();
    }
    report.sounding = report.raised && !state.Acknowledged;
    // The window of water and the curve's note change with the curve (each minute), the
    // draught or the margin: worked out again only then.
    // Nor is there a window of water at a charted depth that cannot be read.
    const std::optional<double> counted = state.ChartedDepthUnreadable ? std::nullopt : draught;
    if (report.curve != state.Curve || report.draughtValue != draught ||
        report.margin != state.FootMargin || report.chartedDepth != state.ChartedDepth ||
        report.chartedDepthUnreadable != state.ChartedDepthUnreadable) {
        report.enoughWater =
            counted ? EnoughWaterText(state.Curve,
                                      EnoughWaterSpans(state.Curve, *counted, state.FootMargin,
                                                       state.ChartedDepth))
                    : std::string{};
        report.curveNote = CurveNote(state.Curve);
        report.curve = state.Curve;
        report.draughtValue = draught;
    }
    report.keelHeight =
        counted && state.Curve.drawn
            ? std::optional(KeelLineHeight(*counted, state.FootMargin, state.ChartedDepth))
            : std::nullopt;
    report.depthNote = depthNote(state);
    report.tide = state.Tide;
    report.eta = state.ETA;
    report.etaGiven = state.EtaGiven;
    report.etaSecs = state.EtaSecs;
    report.draught = state.Draught;
    report.margin = state.FootMargin;
    report.boatClock = state.BoatClock;
    report.chartedDepth = state.ChartedDepth;
    report.chartedDepthUnreadable = state.ChartedDepthUnreadable;
}

bool ReadoutsCurrent(const TideState& state) {
    const WatchReport& report = state.Report;
    return state.Curve.drawn && report.tide == state.Tide && report.eta == state.ETA &&
           report.draught == state.Draught && report.margin == state.FootMargin &&
           report.boatClock == state.BoatClock && report.chartedDepth == state.ChartedDepth &&
           report.chartedDepthUnreadable == state.ChartedDepthUnreadable;
}

bool AcknowledgeAlarm(TideState& state) {
    WatchReport& report = state.Report;
    if (!report.raised) {
        return false;
    }
    // What the crew acknowledges is the alarm on show, as the last tick decided it: a tide,
    // ETA or margin entered since, and not yet reckoned, is a new alarm, heard at the next tick.
    state.Acknowledged = Acknowledgement{
        report.alarm,
        report.tide,
        report.etaGiven,
        report.etaSecs,
        report.draughtValue.value_or(0),
        report.margin,
        state.EtaDepth,
        static_cast<double>(runSecs(report.etaGiven, report.etaSecs, state.NowSecs).value_or(0)),
        state.TimeNow.substr(0, 5)};
    report.sounding = false;
    report.depthNote = depthNote(state);
    return true;
}

std::string AlarmTitle(const TideState& state) {
    switch (state.Report.alarm) {
    case AlarmReason::ShallowAtEta:
        return "Not enough water at the ETA";
    case AlarmReason::NoTide:
        return "Water at the ETA unknown";
    case AlarmReason::None:
        break;
    }
    return {};
}

std::string AlarmBody(const TideState& state) {
    switch (state.Report.alarm) {
    case AlarmReason::ShallowAtEta:
        return "At " + HoursMinutesText(state.EtaSecs / 60) +
               " (boat's clock): " + state.DepthText + " m below the keel, margin " +
               MetresText(state.FootMargin) + " m";
    case AlarmReason::NoTide:
        return "No tide has been calculated, so the water at the ETA is unknown: work out the "
               "tide on the tide panel";
    case AlarmReason::None:
        break;
    }
    return {};
}

std::string AcknowledgementText(const TideState& state) {
    if (!state.Acknowledged) {
        return {};
    }
    const Acknowledgement& ack = *state.Acknowledged;
    std::string text = "Acknowledged at " + ack.at + "; it sounds again ";
    if (ack.reason == AlarmReason::ShallowAtEta) {
        text += "if the depth at the ETA falls to " + FormatDepth(ack.depth - kWorseningMetres) +
                " m, ";
        if (ack.runSecs > kLastCallSecs) {
            text += "at " + HoursMinutesText(ack.etaSecs / 60 - kLastCallSecs / 60) +
                    ", half an hour before the ETA, if there is still not enough water, ";
        }
    }
    return text + "if it clears and comes back, or with a new tide, ETA, draught or margin.";
}

} // namespace ebbrane
