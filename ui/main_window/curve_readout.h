#pragma once

#include "core/tide_state.h"

#include <QString>

#include <optional>

namespace ebbrane {

// What the sailor reads at a minute of the curve: the boat's-clock time and the height,
// the depth below the keel once a draught is entered, and when there is enough water.
// Empty without a curve. enoughWater is the curve's enough-water line and note its line on a
// rise or fall where the cosine rule is rough, each worked out once a curve rather than at
// every movement of the pointer.
QString curveReadout(const TideState& state, int minute, const QString& enoughWater,
                     const QString& note);

// The lines every curve's readout starts with, the live curve's and a plan's: the time by the
// boat's clock and the height, by which curve it is reckoned, and with a draught the depth
// below the keel, written as the depth box writes the depth at the ETA.
QString heightReadout(const QString& boatTime, double height, const TideCurve& curve,
                      std::optional<double> draught, double chartedDepth);

} // namespace ebbrane
