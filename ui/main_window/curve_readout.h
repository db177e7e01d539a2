#pragma once

#include "core/tide_state.h"

#include <QString>

namespace ebbrane {

// What the sailor reads at a minute of the curve: the boat's-clock time and the height,
// the depth below the keel once a draught is entered, and when there is enough water.
// Empty without a curve. enoughWater is the curve's enough-water line and note its line on a
// rise or fall where the cosine rule is rough, each worked out once a curve rather than at
// every movement of the pointer.
QString curveReadout(const TideState& state, int minute, const QString& enoughWater,
                     const QString& note);

} // namespace ebbrane
