#pragma once

#include "core/tide_state.h"

#include <QString>

namespace ebbrane {

// What the sailor reads at a minute of the curve: the boat's-clock time and the height,
// the depth below the keel once a draught is entered, and when there is enough water.
// Empty without a curve.
QString curveReadout(const TideState& state, int minute);

} // namespace ebbrane
