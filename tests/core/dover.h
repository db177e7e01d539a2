#pragma once

#include "core/tide_entry.h"
#include "core/tide_state.h"

#include <gtest/gtest.h>

namespace ebbrane {

// Dover as a standard port only: high water at 4.5 m, low water at 1.2 m, range 3.3 m.
inline TideState dover(const char* highWater = "1200", const char* lowWater = "1815") {
    TideState state;
    state.SPortName = "Dover";
    state.SecPort = SecPortChoice::No;
    state.PTimeHW = highWater;
    state.PHeightHW = "4.5";
    state.PTimeLW = lowWater;
    state.PHeightLW = "1.2";
    EXPECT_EQ(CalcRange(state), std::nullopt);
    return state;
}

} // namespace ebbrane
