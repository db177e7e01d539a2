#include "core/tide_curve.h"

#include "core/clock_texts.h"
#include "core/day_length.h"
#include "core/numbers.h"
#include "core/port_curve.h"
#include "core/text_slices.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ebbrane {
namespace {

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
        const int hour = ((FloorDiv(curve.startBoatMins + j, 60) + 24) % 24 + 24) % 24;
        canvas.PrintAt(x + 10, height - 250, std::to_string(hour) + "h");
    }
}

} // namespace

std::vector<CurveTide> PlaceTides(const AcceptedTide& tide, int nowUTMins) {
    const TidePair pair = PlacePairNear(
        NeighbourPair(tide.hwMins, tide.hwHeight, tide.lwMins, tide.lwHeight), nowUTMins);
    std::vector<CurveTide> tides{pair.first, pair.second};
    tides.reserve(2 + tide.following.size());
    for (const FollowingTide& next : tide.following) {
        tides.push_back({pair.second.mins + next.afterPairMins, next.metres, next.high});
    }
    return tides;
}

TideCurve CurveFrom(const AcceptedTide& tide, int startBoatMins, int startUTMins,
                    std::optional<std::int32_t> date, const TideCurve* previous) {
    TideCurve curve;
    curve.drawn = tide.given;
    curve.startBoatMins = static_cast<std::int16_t>(startBoatMins);
    curve.startUTMins = static_cast<std::int16_t>(startUTMins);
    curve.highHeight = tide.hwHeight;
    if (!curve.drawn) {
        return curve;
    }
    // A table's times are times of day, and its high and low water are neighbours: the pair
    // is taken where its middle lies nearest the curve's start, so that the night's tide
    // entered in the evening is tonight's, and a high water just past stays with its low water.
    // At a listed port the prediction may bear the pair out only on the other day.
    curve.tides = PlaceTides(tide, startUTMins);
    std::shared_ptr<const PortCurve> previousPort = previous ? previous->port : nullptr;
    const PortCurve* before = previousPort.get();
    curve.port = PlacedPortCurve(tide, curve.tides, startUTMins, date, std::move(previousPort));
    for (const CurveTide& t : curve.tides) {
        if (t.high) {
            curve.highHeight = std::max(curve.highHeight, t.metres);
        }
    }
    // The port's own curve a minute, and its top, are worked out once a minute, not each
    // second.
    if (OwnCurve(curve) && previous && curve.port.get() == before &&
        previous->startUTMins == curve.startUTMins && previous->ownHeights) {
        curve.highHeight = previous->highHeight;
        curve.ownHeights = previous->ownHeights;
    } else if (OwnCurve(curve)) {
        auto heights = std::make_shared<std::vector<double>>(kCurveMinutes + 1);
        for (int minute = 0; minute <= kCurveMinutes; ++minute) {
            (*heights)[minute] = PortCurveHeight(*curve.port, curve.startUTMins + minute);
            // The port's own tide can stand above the typed high waters between or beyond them.
            curve.highHeight = std::max(curve.highHeight, (*heights)[minute]);
        }
        curve.ownHeights = std::move(heights);
    }
    return curve;
}

std::optional<int> ReckonCurve(TideState& state, std::string_view clockTime) {
    const Time24 now =
        ReadTime24(std::string(Left(clockTime, 2)) + std::string(Mid(clockTime, 3, 2)));
    state.NowText = now.text;
    state.NowMins = now.mins;
    state.NowUTMins = static_cast<std::int16_t>(state.NowMins - ClockOffsetMins(state.BoatClock));

    // The curve starts at the minute now, already begun: an ETA at that minute is as past as
    // one before it, and tomorrow's.
    int etaMinute = AheadOfNow(static_cast<int>(state.EtaMins), state.NowMins, kMinsPerDay);
    if (etaMinute == 0) {
        etaMinute = kMinsPerDay;
    }
    state.EtaMins = static_cast<float>(state.NowMins + etaMinute);
    state.GraphTitle = state.PortName + " from " + state.NowText + " (by boat's clock).";

    const AcceptedTide& tide = state.Tide;
    const TideCurve previous = std::move(state.Curve);
    state.Curve = CurveFrom(tide, state.NowMins, state.NowUTMins, state.BoatDate, &previous);
    const TideCurve& curve = state.Curve;
    state.GraphHWHeight = tide.given ? DecimalText(tide.hwHeight) : std::string{};
    state.GraphLWHeight = tide.given ? DecimalText(tide.lwHeight) : std::string{};
    if (!curve.drawn) {
        return std::nullopt;
    }
    const auto& pair = curve.tides;
    const bool highFirst = pair[0].high;
    state.GraphHWMins = static_cast<std::int16_t>(highFirst ? pair[0].mins : pair[1].mins);
    state.GraphLWMins = static_cast<std::int16_t>(highFirst ? pair[1].mins : pair[0].mins);

    if (etaMinute <= kCurveMinutes) {
        state.EtaHeight = static_cast<float>(CurveHeight(curve, etaMinute));
        return etaMinute;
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

double CurveHeight(const TideCurve& curve, int minute) {
    if (OwnCurve(curve)) {
        if (curve.ownHeights && minute >= 0 &&
            static_cast<std::size_t>(minute) < curve.ownHeights->size()) {
            return (*curve.ownHeights)[static_cast<std::size_t>(minute)];
        }
        return PortCurveHeight(*curve.port, curve.startUTMins + minute);
    }
    return TideHeightAt(curve.tides, curve.startUTMins + minute);
}

bool OwnCurve(const TideCurve& curve) {
    return curve.drawn && curve.port && curve.port->own;
}

std::string CurveRule(const TideCurve& curve) {
    if (!OwnCurve(curve)) {
        return {};
    }
    const PortCurve& port = *curve.port;
    return port.secondary.empty()
               ? "by " + port.port + "'s own curve"
               : "by " + port.port + "'s curve at " + port.secondary + "'s tides";
}

std::string CurveNote(const TideCurve& curve) {
    // The port's own curve has none of the cosine rule's roughness.
    if (!curve.drawn || curve.tides.size() < 2 || OwnCurve(curve)) {
        return {};
    }
    // The table's own rise or fall is named before the curve's continuation beyond the tides
    // typed, which only repeats them.
    std::optional<HalfCycle> rough;
    const int end = curve.startUTMins + kCurveMinutes;
    for (int mins = curve.startUTMins; mins < end && !(rough && rough->typed);) {
        const HalfCycle half = HalfCycleAt(curve.tides, mins);
        const int duration = half.durationMins();
        if ((duration < kShortestCloseMins || duration > kLongestCloseMins) &&
            (!rough || half.typed)) {
            rough = half;
        }
        mins = half.to.mins;
    }
    if (!rough) {
        return {};
    }
    const std::string lasts = std::string(rough->from.high ? "fall" : "rise") + " lasts " +
                              DurationText(rough->durationMins()) + "; outside 5 to 7 hours";
    return rough->typed
               ? "The table's " + lasts + " this curve can be 0.3 m or more out."
               : "Beyond the typed tides the curve's " + lasts + " it can be 0.3 m or more out.";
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
