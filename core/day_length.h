#pragma once

#include <cstdint>

namespace ebbrane {

// A day, in the minutes tide tables count and in the seconds the clock counts.
inline constexpr int kMinsPerDay = 1440;
inline constexpr std::int32_t kSecsPerDay = 86400;

} // namespace ebbrane
