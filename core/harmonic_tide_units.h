#pragma once

// The units the harmonic tide is worked out in, shared by its astronomical arguments and its
// search for the turns of the tide.

#include <numbers>

namespace ebbrane::harmonic_units {

inline constexpr double kRadians = std::numbers::pi / 180;

} // namespace ebbrane::harmonic_units
