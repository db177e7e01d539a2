#pragma once

#include "core/tide_state.h"
#include "core/trace_canvas.h"

#include <string_view>

namespace ebbrane {

constexpr Rgb kBarColour = 0x0000FF;
constexpr Rgb kScaleColour = 0x000000;

// The curve's extent: a sample a minute for the next ten hours.
constexpr int kCurveMinutes = 600;
// Twips between two bars.
constexpr int kBarStep = 10;
// Metre lines drawn at most; the world's greatest tides stay well below.
constexpr int kMaxMetreLines = 100;

// Estimates the tide minute by minute for the next ten hours from the latest high and low
// water, draws it with its metre scale and hour lines, titles it and captures the height at
// the ETA. clockTime is the boat's clock as HH:MM:SS.
void CalcGraph(TideState& state, std::string_view clockTime, TraceCanvas& canvas);

} // namespace ebbrane
