#pragma once

#include <cstdint>

namespace ebbrane {

// The sixteen colours the windows were drawn in, by the names the design gives them.
constexpr std::int64_t kBlack = 0x000000;
constexpr std::int64_t kWhite = 0xFFFFFF;
constexpr std::int64_t kRed = 0xFF0000;
constexpr std::int64_t kGrey = 0x808080;
constexpr std::int64_t kNavy = 0x000080;
constexpr std::int64_t kPurple = 0x800080;
constexpr std::int64_t kBlue = 0x0000FF;
constexpr std::int64_t kGreen = 0x008000;
constexpr std::int64_t kLime = 0x00FF00;

} // namespace ebbrane
