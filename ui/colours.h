#pragma once

#include "core/trace_canvas.h"

namespace ebbrane {

// The sixteen colours the windows are drawn in, by their usual names.
constexpr Rgb kBlack = 0x000000;
constexpr Rgb kWhite = 0xFFFFFF;
constexpr Rgb kRed = 0xFF0000;
constexpr Rgb kGrey = 0x808080;
constexpr Rgb kNavy = 0x000080;
constexpr Rgb kPurple = 0x800080;
constexpr Rgb kBlue = 0x0000FF;
constexpr Rgb kGreen = 0x008000;
constexpr Rgb kLime = 0x00FF00;

} // namespace ebbrane
