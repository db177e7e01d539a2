#pragma once

#include "core/tide_state.h"
#include "core/trace_canvas.h"
#include "core/typed_tides.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ebbrane {

constexpr Rgb kBarColour = 0x0000FF;
constexpr Rgb kScaleColour = 0x000000;

// The curve's extent: a sample a minute for the next ten hours.
constexpr int kCurveMinutes = 600;
// Twips between two bars.
constexpr int kBarStep = 10;
// Metre lines drawn at most; the world's greatest tides stay well below.
constexpr int kMaxMetreLines = 100;

// The accepted tide placed in time for a clock (UT minutes): the pair as neighbours in the
// table, at the occurrence whose middle is nearest the clock, then the tides typed after it.
std::vector<CurveTide> PlaceTides(const AcceptedTide& tide, int nowUTMins);

// The curve from a moment, as a value: the accepted tide placed nearest it and, for a listed
// port, its own curve and the typed table's check for the boat's date. startBoatMins is the
// boat's clock at the first minute (0 to 1439), startUTMins the same in UT after the UT
// midnight of date. The live curve starts now; a plan starts wherever the sailor sets it.
// `previous`, the curve before this one, lends its port's curve and its top while nothing
// they were worked out from has changed.
TideCurve CurveFrom(const AcceptedTide& tide, int startBoatMins, int startUTMins,
                    std::optional<std::int32_t> date, const TideCurve* previous = nullptr);

// Works out the curve for the next ten hours from the accepted tide and the boat's clock
// (HH:MM:SS) into state.Curve, titles it, and captures the height at the ETA. Draws nothing.
// The ETA's minute on the curve when the curve reaches it.
std::optional<int> ReckonCurve(TideState& state, std::string_view clockTime);

// Estimates the tide minute by minute for the next ten hours through the accepted tides, draws it
// with its metre scale and hour lines, titles it and captures the height at the ETA. clockTime is
// the boat's clock as HH:MM:SS. What the curve was reckoned from is kept in state.Curve.
void CalcGraph(TideState& state, std::string_view clockTime, TraceCanvas& canvas);

// Draws the curve last reckoned, with its metre scale and hour lines; only clears the canvas
// when there is none.
void DrawCurve(const TideState& state, TraceCanvas& canvas);

// A minute of the curve counts from its start, 0 to kCurveMinutes: one bar each, so the curve
// has kCurveMinutes + 1 of them.

// The estimated height in metres at a minute of the curve: by a listed port's own curve, or
// else by the cosine rule over each rise and fall as long as the table gives it: the very number
// its bar is drawn to. Cheap enough to ask at every movement of a pointer.
double CurveHeight(const TideCurve& curve, int minute);

// Whether the curve is a listed port's own, through the typed tides.
bool OwnCurve(const TideCurve& curve);

// Which curve the readouts speak of: "by Dover's own curve" for a listed port's own, "by
// Dover's curve at Ramsgate's tides" for a secondary port of it, empty for the cosine rule.
std::string CurveRule(const TideCurve& curve);

// A quiet line for the readouts when a rise or fall under the curve's ten hours lasts less
// than 5 or more than 7 hours, where the cosine rule is rough; empty otherwise.
std::string CurveNote(const TideCurve& curve);

// The boat's clock at a minute of the curve, 0 to 1439.
std::int16_t CurveBoatMins(const TideCurve& curve, int minute);

// Where the bar of a minute stands on the canvas.
constexpr double CurveBarX(int minute) {
    return static_cast<double>(kBarStep) * (minute + 1);
}

// The minute whose bar is nearest to x on the canvas, kept within the curve.
int CurveMinuteAt(double x);

// Twips from the canvas's top to a height in metres: high water reaches the top.
double CurveY(const TideCurve& curve, double metres, double canvasHeight);

} // namespace ebbrane
