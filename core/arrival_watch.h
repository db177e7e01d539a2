#pragma once

#include "core/tide_state.h"
#include "core/trace_canvas.h"

#include <functional>
#include <string>
#include <string_view>

namespace ebbrane {

using Beep = std::function<void()>;

// Reads the ETA as it is typed; it rewrites ETA itself ("2400" becomes "0000", a bad entry
// is emptied), and each such rewrite is a change of its own.
void ChangeEta(TideState& state);

// Takes the chosen yachtsman's foot as the margin in force.
void ApplyMargin(TideState& state);

// The once-a-second watch: clock and date on show, time to run, and while the prediction
// runs the curve and the depth at the ETA; beeps when the depth is at or below the margin
// and a draught has been given.
void Tick(TideState& state, std::string_view clockTime, std::string_view dateText,
          TraceCanvas& canvas, const Beep& beep);

// Reruns the curve and derives the depth below the keel at the ETA.
void CheckDepth(TideState& state, std::string_view clockTime, TraceCanvas& canvas);

// A depth as shown: seven significant digits at most, no "0" before the point, and cut
// (not rounded) after the third decimal: 0.5 is .5, 1.2345 is 1.234.
std::string FormatDepth(float depth);

} // namespace ebbrane
