#include "core/arrival_watch.h"

#include "core/alarm.h"
#include "core/clock_texts.h"
#include "core/day_length.h"
#include "core/entry_reading.h"
#include "core/numbers.h"
#include "core/text_slices.h"
#include "core/tide_curve.h"

#include <cmath>

namespace ebbrane {
namespace {

// Figures the ETA box reads as a time of the day, right-aligned: 5, 930, 0930, 2359.
bool timeOfDay(std::string_view figures) {
    const std::size_t chars = CharCount(figures);
    return chars <= 4 && figures.find_first_not_of("0123456789") == std::string_view::npos &&
           (chars < 3 || LenientNumber(Left(figures, chars - 2)) <= 23) &&
           !MinutesPastTheHour(figures);
}

void setEta(TideState& state, const char* text) {
    if (state.ETA != text) {
        state.ETA = text;
        ChangeEta(state);
    }
}

} // namespace

void ChangeEta(TideState& state) {
    const std::string typed = state.ETA;
    state.EtaRefusal.clear();
    state.EtaGiven = false;
    // Only figures make a time: "abcd" or "12:30" is no ETA, left in the box to be mended,
    // never read as 0000.
    if (typed.find_first_not_of("0123456789") != std::string::npos) {
        state.EtaSecs = 0;
        state.Run.clear();
        state.EtaRefusal = TimeRefusal(typed);
        return;
    }
    // The digits are read right-aligned: the last two are minutes, those before them hours.
    const auto hoursAndMinutes = [&state](std::size_t hourChars) {
        const std::string_view eta(state.ETA);
        return RoundToInt<std::int32_t>(LenientNumber(Left(eta, hourChars)) * 3600 +
                                        LenientNumber(Right(eta, 2)) * 60);
    };
    const std::size_t chars = CharCount(state.ETA);
    if (chars < 3) {
        state.EtaSecs = RoundToInt<std::int32_t>(LenientNumber(state.ETA) * 60);
    } else if (chars == 3) {
        state.EtaSecs = hoursAndMinutes(1);
    } else if (chars == 4) {
        state.EtaSecs = hoursAndMinutes(2);
        if (state.ETA == "2400") {
            setEta(state, "0000");
            state.EtaSecs = 0;
        }
    }

    // An arrival is a time of the day: neither after 23:59 nor, for a typed sign, before 00:00.
    // Refused, four figures or more are emptied for the sailor to type again, and told why.
    // Fewer are read as they are typed: on their way to a time they are no slip, and a slip
    // stays to be mended, for the next figure typed into an emptied box would start another
    // time ("097" emptied, then "5" is 00:05).
    if (!timeOfDay(state.ETA)) {
        const bool typing = CharCount(state.ETA) < 4;
        if (typing) {
            state.EtaSecs = 0;
            state.Run.clear();
        } else {
            setEta(state, "");
        }
        if (!EtaOnItsWay(typed)) {
            state.EtaRefusal = TimeRefusal(typed);
        }
        return;
    }
    state.EtaGiven = !state.ETA.empty();
    // Shown as typed until the next tick writes the time to run.
    state.Run = state.ETA;
}

bool EtaOnItsWay(std::string_view typed) {
    const std::string figures(typed);
    return !timeOfDay(figures) && CharCount(figures) < 4 &&
           (timeOfDay(figures + "0") || timeOfDay(figures + "00"));
}

void ApplyMargin(TideState& state) {
    switch (state.YachtsmansFoot) {
    case FootChoice::Foot0:
        state.Foot = "0.0m";
        state.FootMargin = 0.0F;
        break;
    case FootChoice::Foot30:
        state.Foot = "0.30m";
        state.FootMargin = 0.3F;
        break;
    case FootChoice::Foot50:
        state.Foot = "0.50m";
        state.FootMargin = 0.5F;
        break;
    case FootChoice::Foot100:
        state.Foot = "1.0m";
        state.FootMargin = 1.0F;
        break;
    }
    state.Run = state.ETA;
}

std::int32_t SecsToRun(std::int32_t etaSecs, std::int32_t nowSecs) {
    return AheadOfNow(etaSecs, nowSecs, kSecsPerDay);
}

void Tick(TideState& state, std::string_view clockTime, std::string_view dateText,
          TraceCanvas& canvas, const Beep& beep) {
    state.TimeNow = clockTime;
    state.TodayDate = dateText;

    state.NowSecs = RoundToInt<std::int32_t>(ClockSecs(clockTime));

    // No ETA, no time to run: an empty box is not midnight.
    if (state.EtaGiven) {
        state.Run = ClockTimeText(SecsToRun(state.EtaSecs, state.NowSecs));
    } else {
        state.Run.clear();
    }

    // The draught is read once a tick, for the depth and the alarm alike.
    const Reading draught = ReadDraught(state.Draught);
    CheckDepth(state, clockTime, canvas, draught);
    DecideAlarm(state, draught);
    if (state.Report.sounding && beep) {
        beep();
    }
}

void CheckDepth(TideState& state, std::string_view clockTime, TraceCanvas& canvas,
                const Reading& draught) {
    state.EtaMins = static_cast<float>(state.EtaSecs / 60); // whole minutes
    // The curve is drawn while the prediction runs; the depth follows the accepted tide
    // whatever panel is open.
    const std::optional<int> etaMinute = ReckonCurve(state, clockTime);
    // The canvas keeps what is drawn on it: within a minute the curve is the one it shows.
    if (state.Stage == Stage::Predicting && state.CanvasCurve != state.Curve) {
        DrawCurve(state, canvas);
        state.CanvasCurve = state.Curve;
    }
    if (!state.Tide.given) {
        state.Depth = DepthStatus::NoTide;
        state.EtaDepth = 0;
    } else if (!state.EtaGiven) {
        state.Depth = DepthStatus::NoEta;
    } else if (!etaMinute) {
        state.Depth = DepthStatus::EtaBeyondCurve;
    } else if (!draught.refusal.empty()) {
        state.Depth = DepthStatus::DraughtUnreadable;
    } else if (state.ChartedDepthUnreadable) {
        state.Depth = DepthStatus::ChartedDepthUnreadable;
    } else {
        state.Depth = DepthStatus::Estimated;
        state.EtaDepth =
            DepthBelowKeel(state.EtaHeight, draught.value.value_or(0), state.ChartedDepth);
    }
    state.DepthText = state.Depth == DepthStatus::Estimated ? FormatDepth(state.EtaDepth) : "";
    state.DepthLeft = state.DepthText;
}

std::string DepthStatusText(DepthStatus status) {
    switch (status) {
    case DepthStatus::NoEta:
        return "No depth without an ETA: type it as HHMM by the boat's clock";
    case DepthStatus::EtaBeyondCurve:
        return "No depth: the ETA is more than ten hours ahead, beyond the curve";
    case DepthStatus::DraughtUnreadable:
        return "No depth: the draught cannot be read";
    case DepthStatus::NoTide:
        return "No depth: no tide has been calculated on the tide panel";
    case DepthStatus::ChartedDepthUnreadable:
        return "No depth: the charted depth set for the arrival in the passage plan cannot be "
               "read";
    case DepthStatus::Estimated:
        break;
    }
    return {};
}

std::string ChartedDepthText(const TideState& state) {
    if (state.ChartedDepth == 0) {
        return {};
    }
    const std::string at = state.ChartedDepth > 0
                               ? "a charted depth of " + MetresText(state.ChartedDepth) + " m"
                               : "a drying height of " + MetresText(-state.ChartedDepth) + " m";
    return "At the spot " + at +
           " is counted: depth below the keel = charted depth + height of tide - draught";
}

std::string FormatDepth(float depth) {
    std::string text = PlainDecimal(depth, 7);
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        return text;
    }
    const std::size_t zero = point - 1;
    if (text[zero] == '0' && (zero == 0 || text[zero - 1] == '-')) {
        text.erase(zero, 1);
    }
    const std::size_t cut = text.find('.') + 4;
    if (text.size() > cut) {
        text.resize(cut);
    }
    return text;
}

std::optional<double> GivenDraught(const Reading& draught) {
    return draught.value && *draught.value > 0 ? draught.value : std::nullopt;
}

std::optional<double> GivenDraught(const TideState& state) {
    return GivenDraught(ReadDraught(state.Draught));
}

float DepthBelowKeel(float height, double draught, double chartedDepth) {
    return static_cast<float>(chartedDepth + height - draught);
}

double KeelLineHeight(double draught, float margin, double chartedDepth) {
    return draught + margin - chartedDepth;
}

std::vector<WaterSpan> EnoughWaterSpans(const std::vector<double>& metres, double draught,
                                        float margin, double chartedDepth) {
    std::vector<WaterSpan> spans;
    bool inSpan = false;
    for (std::size_t i = 0; i < metres.size(); ++i) {
        const int minute = static_cast<int>(i);
        // The height as the alarm captures it at the ETA: a float.
        const float height = static_cast<float>(metres[i]);
        const bool enough = EnoughWater(DepthBelowKeel(height, draught, chartedDepth), margin);
        if (enough && !inSpan) {
            spans.push_back({minute, minute, 0, 0});
        }
        if (enough) {
            spans.back().last = minute;
        }
        inSpan = enough;
    }
    return spans;
}

std::vector<WaterSpan> EnoughWaterSpans(const TideCurve& curve, double draught, float margin,
                                        double chartedDepth) {
    if (!curve.drawn) {
        return {};
    }
    std::vector<double> metres(kCurveMinutes + 1);
    for (int minute = 0; minute <= kCurveMinutes; ++minute) {
        metres[static_cast<std::size_t>(minute)] = CurveHeight(curve, minute);
    }
    std::vector<WaterSpan> spans = EnoughWaterSpans(metres, draught, margin, chartedDepth);
    for (WaterSpan& span : spans) {
        span.firstBoatMins = CurveBoatMins(curve, span.first);
        span.lastBoatMins = CurveBoatMins(curve, span.last);
    }
    return spans;
}

std::string EnoughWaterText(const TideCurve& curve, const std::vector<WaterSpan>& spans) {
    if (!curve.drawn) {
        return {};
    }
    if (spans.empty()) {
        return "Not enough water in the next ten hours";
    }
    const WaterSpan& span = spans.front();
    if (span.last == kCurveMinutes) {
        if (span.first == 0) {
            return "Enough water for the next ten hours";
        }
        return "Enough water from " + HoursMinutesText(span.firstBoatMins) +
               " for the rest of the ten hours";
    }
    return "Enough water from " + HoursMinutesText(span.firstBoatMins) + " until " +
           HoursMinutesText(CurveBoatMins(curve, span.last + 1));
}

std::vector<WaterSpan> EnoughWaterSpans(const TideState& state) {
    const std::optional<double> draught = GivenDraught(state);
    if (!draught || state.ChartedDepthUnreadable) {
        return {};
    }
    return EnoughWaterSpans(state.Curve, *draught, state.FootMargin, state.ChartedDepth);
}

std::string EnoughWaterText(const TideState& state) {
    if (!GivenDraught(state) || state.ChartedDepthUnreadable) {
        return {};
    }
    return EnoughWaterText(state.Curve, EnoughWaterSpans(state));
}

std::optional<double> KeelLineHeight(const TideState& state) {
    const std::optional<double> draught = GivenDraught(state);
    if (!draught || !state.Curve.drawn || state.ChartedDepthUnreadable) {
        return std::nullopt;
    }
    return KeelLineHeight(*draught, state.FootMargin, state.ChartedDepth);
}

} // namespace ebbrane
