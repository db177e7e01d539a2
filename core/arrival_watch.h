#pragma once

#include "core/entry_reading.h"
#include "core/tide_state.h"
#include "core/trace_canvas.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ebbrane {

using Beep = std::function<void()>;

// Reads the ETA as it is typed; it rewrites ETA itself ("2400" becomes "0000", a time out of
// the day is emptied), and each such rewrite is a change of its own. What cannot be read is
// no ETA, and EtaRefusal says why.
void ChangeEta(TideState& state);

// Whether the ETA as typed is no time yet but becomes one as the sailor types on: "174" on its
// way to 1745 ("174" read right-aligned has 74 minutes). It is no ETA, and no slip to refuse.
bool EtaOnItsWay(std::string_view typed);

// The seconds still to run from the clock to the ETA, both seconds after midnight: an ETA
// already past is tomorrow's, so 0 up to a day less a second.
std::int32_t SecsToRun(std::int32_t etaSecs, std::int32_t nowSecs);

// Takes the chosen yachtsman's foot as the margin in force.
void ApplyMargin(TideState& state);

// The once-a-second watch: clock and date on show, time to run, the curve and the depth at the
// ETA (drawn while the prediction runs), and the alarm with every figure a tick tells in
// state.Report; beeps while the alarm sounds.
void Tick(TideState& state, std::string_view clockTime, std::string_view dateText,
          TraceCanvas& canvas, const Beep& beep);

// Reckons the curve from the accepted tide (drawing it while the prediction runs) and derives
// the depth below the keel at the ETA for the draught as read, or says in Depth why there is
// none.
void CheckDepth(TideState& state, std::string_view clockTime, TraceCanvas& canvas,
                const Reading& draught);

// Why no depth is shown, for the sailor; empty when one is.
std::string DepthStatusText(DepthStatus status);

// What the depth box's tooltip says of a charted depth counted at the arrival; empty for 0.
std::string ChartedDepthText(const TideState& state);

// A depth as shown: seven significant digits at most, no "0" before the point, and cut
// (not rounded) after the third decimal: 0.5 is .5, 1.2345 is 1.234.
std::string FormatDepth(float depth);

// The draught as typed, when one has been given and can be read: more than zero, as the
// alarm's beep asks.
std::optional<double> GivenDraught(const TideState& state);
std::optional<double> GivenDraught(const Reading& draught);

// The depth below the keel where the tide stands at height, as the alarm reckons it: the
// charted depth at the spot (negative for a drying height, as charts print it) and the height
// of tide, less the draught.
float DepthBelowKeel(float height, double draught, double chartedDepth = 0);

// Enough water is more than the margin below the keel: the alarm sounds at the margin or less.
// A depth that is not a number is never enough.
constexpr bool EnoughWater(float depth, float margin) {
    return depth > margin;
}

// The height of tide the water must stand above for enough water under the keel, where the
// view draws the keel line: less where the chart gives depth at the spot, more on a drying
// height.
double KeelLineHeight(double draught, float margin, double chartedDepth = 0);

// A stretch of the curve with enough water, both ends included: minutes of the curve and the
// same by the boat's clock.
struct WaterSpan {
    int first = 0;
    int last = 0;
    std::int16_t firstBoatMins = 0;
    std::int16_t lastBoatMins = 0;

    friend bool operator==(const WaterSpan&, const WaterSpan&) = default;
};

// Every stretch, to the minute, of heights of tide a minute apart (minutes counted from the
// first) with enough water for this draught, margin and charted depth, earliest first; the
// boat's clock left at 0.
std::vector<WaterSpan> EnoughWaterSpans(const std::vector<double>& metres, double draught,
                                        float margin, double chartedDepth = 0);

// Every stretch of the curve, to the minute, with enough water for this draught and margin,
// earliest first. None for a curve not drawn.
std::vector<WaterSpan> EnoughWaterSpans(const TideCurve& curve, double draught, float margin,
                                        double chartedDepth = 0);

// One line for the first of the spans, by the boat's clock: "Enough water from 21:10 until
// 02:40", where 02:40 is the first minute short of water; "Enough water from 03:10 for the
// rest of the ten hours" when it lasts to the curve's end; "Enough water for the next ten
// hours" when it spans the whole curve; "Not enough water in the next ten hours" without one.
std::string EnoughWaterText(const TideCurve& curve, const std::vector<WaterSpan>& spans);

// The same for the curve on show, the draught as typed and the margin in force. A draught that
// is not more than zero has not been given, as for the alarm's beep: then there are no spans,
// no text and no keel line, and nor are there without a curve.
std::vector<WaterSpan> EnoughWaterSpans(const TideState& state);
std::string EnoughWaterText(const TideState& state);
std::optional<double> KeelLineHeight(const TideState& state);

} // namespace ebbrane
