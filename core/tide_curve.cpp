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

// Twips per metre: high water reaches the top.
double twipsPerMetre(const TideCurve& curve, const TraceCanvas& canvas) {
    return canvas.height() / curve.highHeight;
}

// A blue bar a minute from the foot of the canvas up to the height.
void drawBars(const TideCurve& curve, TraceCanvas& canvas) {
    const double height = canvas.height();
    const double ratio = twipsPerMetre(curve, canvas);
    for (int minute = 0; minute <= kCurveMinutes; ++minute) {
        const double barX = CurveBarX(minute);
        drawLine(canvas, barX, height, barX, height - ratio * CurveHeight(curve, minute),
                 kBarColour);
    }
}

// A line and a label at each whole metre up to high water, over the bars.
void drawMetreScale(const TideCurve& curve, TraceCanvas& canvas) {
    const double height = canvas.height();
    const double ratio = twipsPerMetre(curve, canvas);
    const double wholeMetres = std::floor(curve.highHeight);
    const int metreLines =
        wholeMetres < 1 ? 0 : static_cast<int>(std::min<double>(wholeMetres, kMaxMetreLines));
    for (int k = 1; k <= metreLines; ++k) {
        const double y = height - ratio * k;
        drawLine(canvas, 0, y, canvas.left() + canvas.width(), y, kScaleColour);
        if (const auto labelY = placeable(y - 10)) {
            canvas.PrintAt(10, *labelY, std::to_string(k) + "m");
        }
    }
}

// Hour lines stand at full hours of UT and are labelled by the boat's clock, which differs
// from UT by whole hours.
void drawHourLines(const TideCurve& curve, TraceCanvas& canvas) {
    const double height = canvas.height();
    const int hourStart = 60 - curve.startUTMins % 60;
    for (int j = hourStart; j <= kCurveMinutes; j += 60) {
        const double x = kBarStep * j;
        drawLine(canvas, x, height, x, 0, kScaleColour);
        const int hour = ((floorDiv(curve.startBoatMins + j, 60) + 24) % 24 + 24) % 24;
        canvas.PrintAt(x + 10, height - 250, std::to_string(hour) + "h");
    }
}

} // namespace

std::int16_t NearestOccurrence(int minutes, int nowMins) {
    // The difference from now brought within half a day either way; half a day exactly is
    // taken as the one to come.
    int ahead = (minutes - nowMins) % 1440;
    if (ahead <= -720) {
        ahead += 1440;
    } else if (ahead > 720) {
        ahead -= 1440;
    }
    return static_cast<std::int16_t>(nowMins + ahead);
}

std::optional<int> ReckonCurve(TideState& state, std::string_view clockTime) {
    state.NowText = std::string(Left(clockTime, 2)) + std::string(Mid(clockTime, 3, 2));
    state.TimeText = state.NowText;
    CheckTime24(state);
    state.NowText = state.TimeText;
    state.NowMins = state.TimeMins;
    state.NowUTMins = static_cast<std::int16_t>(state.NowMins - ClockOffsetMins(state.BoatClock));

    // An ETA at or before the time now is tomorrow's.
    if (state.NowMins >= state.EtaMins) {
        state.EtaMins += 1440;
    }

    // A table's times are times of day: each is taken on the day that brings it nearest to
    // now, so the night's tide entered in the evening is tonight's, not this morning's.
    const AcceptedTide& tide = state.Tide;
    state.GraphHWMins = NearestOccurrence(tide.hwMins, state.NowUTMins);
    state.GraphLWMins = NearestOccurrence(tide.lwMins, state.NowUTMins);
    state.GraphHWHeight = tide.given ? DecimalText(tide.hwHeight) : std::string{};
    state.GraphLWHeight = tide.given ? DecimalText(tide.lwHeight) : std::string{};
    state.LaterMins = std::max(state.GraphHWMins, state.GraphLWMins);
    state.GraphTitle = state.PortName + " from " + state.NowText + " (by boat's clock).";

    // Centre the curve on low water only when it comes first and is still to come.
    const bool lowWaterNext =
        state.GraphLWMins < state.GraphHWMins && state.GraphLWMins - state.NowUTMins >= 0;
    state.FromHW = lowWaterNext ? 0 : -1;

    TideCurve& curve = state.Curve;
    curve.drawn = tide.given;
    curve.startBoatMins = state.NowMins;
    curve.startUTMins = state.NowUTMins;
    curve.hwMins = state.GraphHWMins;
    curve.lwMins = state.GraphLWMins;
    curve.refMins = lowWaterNext ? state.GraphLWMins : state.GraphHWMins;
    curve.fromHW = !lowWaterNext;
    curve.range = tide.range;
    curve.highHeight = tide.hwHeight;
    curve.lowHeight = tide.lwHeight;
    if (!curve.drawn) {
        return std::nullopt;
    }
    state.RiseFall = CurveRiseFall(curve, kCurveMinutes);

    const float etaMinute = state.EtaMins - static_cast<float>(state.NowMins);
    if (etaMinute >= 0 && etaMinute <= kCurveMinutes && etaMinute == std::floor(etaMinute)) {
        const int minute = static_cast<int>(etaMinute);
        state.EtaHeight = static_cast<float>(CurveHeight(curve, minute));
        return minute;
    }
    return std::nullopt;
}

void CalcGraph(TideState& state, std::string_view clockTime, TraceCanvas& canvas) {
    ReckonCurve(state, clockTime);
    DrawCurve(state, canvas);
    state.CanvasCurve = state.Curve;
}

void DrawCurve(const TideState& state, TraceCanvas& canvas) {
    canvas.Clear();
    const TideCurve& curve = state.Curve;
    // Without an accepted tide there is no curve to show, and none drawn from earlier
    // entries should stay on show as if it were this one.
    if (!curve.drawn || !(curve.highHeight != 0)) {
        return;
    }
    drawBars(curve, canvas);
    drawMetreScale(curve, canvas);
    drawHourLines(curve, canvas);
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
