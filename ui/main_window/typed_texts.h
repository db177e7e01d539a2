#pragma once

#include "core/tide_state.h"

#include <string>
#include <string_view>

namespace ebbrane {

// A text of the record and the box or label of the main window that shows it.
struct TypedText {
    std::string_view name;
    std::string TideState::*field;
};

// The record's texts that the sailor can type into, by the names of their boxes.
inline constexpr TypedText kTypedTexts[] = {
    {"SPortName", &TideState::SPortName},
    {"PTimeHW", &TideState::PTimeHW},
    {"PHeightHW", &TideState::PHeightHW},
    {"PTimeLW", &TideState::PTimeLW},
    {"PHeightLW", &TideState::PHeightLW},
    {"SecPortName", &TideState::SecPortName},
    {"DiffTimeHW", &TideState::DiffTimeHW},
    {"DiffHeightHW", &TideState::DiffHeightHW},
    {"DiffTimeLW", &TideState::DiffTimeLW},
    {"DiffHeightLW", &TideState::DiffHeightLW},
    {"SecPortTimeHW", &TideState::SecPortTimeHW},
    {"SecPortTimeLW", &TideState::SecPortTimeLW},
    {"SecPortHeightHW", &TideState::SecPortHeightHW},
    {"SecPortHeightLW", &TideState::SecPortHeightLW},
    {"ETA", &TideState::ETA},
    {"Draught", &TideState::Draught},
    {"DepthLeft", &TideState::DepthLeft},
};

// The labels that show what the calculations leave.
inline constexpr TypedText kDisplays[] = {
    {"WorkRange", &TideState::WorkRange},
    {"RangeType", &TideState::RangeType},
    {"GraphTitle", &TideState::GraphTitle},
    {"Run", &TideState::Run},
    {"Foot", &TideState::Foot},
    {"TimeNow", &TideState::TimeNow},
    {"TodayDate", &TideState::TodayDate},
    {"ShowTimeAs", &TideState::ShowTimeAs},
};

} // namespace ebbrane
