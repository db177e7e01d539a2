#pragma once

#include "core/numbers.h"

#include <cstdint>

namespace ebbrane {

// A day, in the minutes tide tables count and in the seconds the clock counts.
inline constexpr int kMinsPerDay = 1440;
inline constexpr std::int32_t kSecsPerDay = 86400;

// How far ahead of now an ETA lies, both counted from midnight in one unit (minutes or seconds)
// with perDay of them to a day: an ETA already past is the next day's, and one at the time now
// is now.
constexpr std::int32_t AheadOfNow(std::int32_t eta, std::int32_t now, std::int32_t perDay) {
    return FloorMod(eta - now, perDay);
}

} // namespace ebbrane
