#include "core/tide_curve.h"

#include "core/clock_texts.h"
#include "core/numbers.h"
#include "core/text_slices.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace ebbrane {
namespace {

int floorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Heights near zero or beyond reason make coordinates that no canvas can place; keep them
// finite and far enough out that the canvas's own clipping still cuts them where they cross
// its edge.
std::optional<double> placeable(double coordinate) {
    if (std::isnan(coordinate)) {
        return std::nullopt;
    }
    constexpr double kFarOut = 1e6;
    return std::clamp(coordinate, -kFarOut, kFarOut);
}

void drawLine(TraceCanvas& canvas, double x1, double y1, double x2, double y2, Rgb colour) {
    const auto top = placeable(y1);
    const auto bottom = placeable(y2);
    if (top && bottom) {
        canvas.DrawLine(x1, *top, x2, *bottom, colour);
    }
}

} // namespace

void CalcGraph(TideState& state, std::string_view clockTime, TraceCanvas& canvas) {
    state.NowText = std::string(Left(clockTime, 2)) + std::string(Mid(clockTime, 3, 2));
    state.TimeText = state.NowText;
    CheckTime24(state);
    state.NowText = state.TimeText;
    state.NowMins = state.TimeMins;
    const int offset = ClockOffsetMins(state.BoatClock);
    state.NowUTMins = static_cast<std::int16_t>(state.NowMins - offset);

    // An ETA at or before the time now is tomorrow's.
    if (state.NowMins >= state.EtaMins) {
        state.EtaMins += 1440;
    }

    if (state.SecPort == SecPortChoice::Yes) {
        state.GraphHWMins = state.SecHWMins;
        state.GraphLWMins = state.SecLWMins;
        state.GraphHWHeight = state.SecPortHeightHW;
        state.GraphLWHeight = state.SecPortHeightLW;
    } else {
        state.GraphHWMins = state.StdHWMins;
        state.GraphLWMins = state.StdLWMins;
        state.GraphHWHeight = state.PHeightHW;
        state.GraphLWHeight = state.PHeightLW;
    }
    state.LaterMins = state.GraphLWMins < state.GraphHWMins ? state.GraphHWMins : state.GraphLWMins;
    state.GraphTitle = state.PortName + " from " + state.NowText + " (by boat's clock).";

    // Centre the curve on low water only when it comes first and is still to come.
    int refMins = state.GraphHWMins;
    state.FromHW = -1;
    if (state.GraphLWMins - state.NowUTMins < state.GraphHWMins - state.NowUTMins) {
        refMins = state.GraphLWMins;
        state.FromHW = 0;
    }
    if (refMins - state.NowUTMins < 0 && state.FromHW == 0) {
        state.FromHW = -1;
        refMins = state.GraphHWMins;
    }

    TideCurve& curve = state.Curve;
    curve.drawn = false;
    curve.startBoatMins = state.NowMins;
    curve.startUTMins = state.NowUTMins;
    curve.hwMins = state.GraphHWMins;
    curve.lwMins = state.GraphLWMins;
    curve.refMins = static_cast<std::int16_t>(refMins);
    curve.fromHW = state.FromHW == -1;

    canvas.Clear();
    const std::optional<double> range = StrictNumber(state.WorkRange);
    const std::optional<double> high = StrictNumber(state.GraphHWHeight);
    const std::optional<double> low = StrictNumber(state.GraphLWHeight);
    curve.range = range.value_or(std::nan(""));
    curve.highHeight = high.value_or(std::nan(""));
    curve.lowHeight = low.value_or(std::nan(""));
    // Without a range or the heights there is no curve to show, and none drawn from
    // earlier entries should stay on show as if it were this one.
    if (!range || !high || *high == 0 || (state.FromHW == 0 && !low)) {
        return;
    }
    curve.drawn = true;

    const double height = canvas.height();
    const double ratio = height / *high; // twips per metre: high water reaches the top
    const float etaSample = state.EtaMins - static_cast<float>(offset);
    // A copy of its own: for all the compiler knows the canvas could change the state, and
    // every bar would read the curve from it again.
    const TideCurve drawn = curve;
    for (int minute = 0; minute <= kCurveMinutes; ++minute) {
        const double h = CurveHeight(drawn, minute);
        const double barX = CurveBarX(minute);
        drawLine(canvas, barX, height, barX, height - ratio * h, kBarColour);
        if (static_cast<float>(drawn.startUTMins + minute) == etaSample) {
            state.EtaHeight = static_cast<float>(h);
        }
    }
    state.RiseFall = CurveRiseFall(drawn, kCurveMinutes);

    const double wholeMetres = std::floor(*high);
    const int metreLines =
        wholeMetres < 1 ? 0 : static_cast<int>(std::min<double>(wholeMetres, kMaxMetreLines));
    for (int k = 1; k <= metreLines; ++k) {
        const double y = height - ratio * k;
        drawLine(canvas, 0, y, canvas.left() + canvas.width(), y, kScaleColour);
        if (const auto labelY = placeable(y - 10)) {
            canvas.PrintAt(10, *labelY, std::to_string(k) + "m");
        }
    }

    // Hour lines stand at full hours of UT and are labelled by the boat's clock, which
    // differs from UT by whole hours.
    const int hourStart = 60 - state.NowUTMins % 60;
    for (int j = hourStart; j <= kCurveMinutes; j += 60) {
        const double x = kBarStep * j;
        drawLine(canvas, x, height, x, 0, kScaleColour);
        const int hour = ((floorDiv(state.NowMins + j, 60) + 24) % 24 + 24) % 24;
        canvas.PrintAt(x + 10, height - 250, std::to_string(hour) + "h");
    }
}

float CurveRiseFall(const TideCurve& curve, int minute) {
    // Half an hour of angle a radian: 0.5 rad for each hour from the event.
    const int utMins = curve.startUTMins + minute;
    const double a = (curve.refMins - utMins) / 60.0 * 180.0 / 360.0;
    return static_cast<float>(curve.range / 2 * (1 - std::cos(a)));
}

double CurveHeight(const TideCurve& curve, int minute) {
    const float riseFall = CurveRiseFall(curve, minute);
    return curve.fromHW ? curve.highHeight - riseFall : curve.lowHeight + riseFall;
}

std::int16_t CurveBoatMins(const TideCurve& curve, int minute) {
    return WrapIntoDay(curve.startBoatMins + minute);
}

int CurveMinuteAt(double x) {
    if (!(x > CurveBarX(0))) {
        return 0;
    }
    if (x >= CurveBarX(kCurveMinutes)) {
        return kCurveMinutes;
    }
    return static_cast<int>(std::lround(x / kBarStep)) - 1;
}

double CurveY(const TideCurve& curve, double metres, double canvasHeight) {
    const double ratio = canvasHeight / curve.highHeight;
    return canvasHeight - ratio * metres;
}

} // namespace ebbrane
