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

    canvas.Clear();
    const std::optional<double> range = StrictNumber(state.WorkRange);
    const std::optional<double> high = StrictNumber(state.GraphHWHeight);
    const std::optional<double> low = StrictNumber(state.GraphLWHeight);
    // Without a range or the heights there is no curve to show, and none drawn from
    // earlier entries should stay on show as if it were this one.
    if (!range || !high || *high == 0 || (state.FromHW == 0 && !low)) {
        return;
    }

    const double height = canvas.height();
    const double ratio = height / *high; // twips per metre: high water reaches the top
    const float etaSample = state.EtaMins - static_cast<float>(offset);
    double barX = 0;
    for (int i = state.NowUTMins; i <= state.NowUTMins + kCurveMinutes; ++i) {
        // Half an hour of angle a radian: 0.5 rad for each hour from the event.
        const double a = (refMins - i) / 60.0 * 180.0 / 360.0;
        state.RiseFall = static_cast<float>(*range / 2 * (1 - std::cos(a)));
        const double h = state.FromHW == -1 ? *high - state.RiseFall : *low + state.RiseFall;
        barX += kBarStep;
        drawLine(canvas, barX, height, barX, height - ratio * h, kBarColour);
        if (static_cast<float>(i) == etaSample) {
            state.EtaHeight = static_cast<float>(h);
        }
    }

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

} // namespace ebbrane
