#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ebbrane {

enum class SecPortChoice { Yes, No };
enum class ClockChoice { UT, BST, DST };
enum class FootChoice { Foot0, Foot30, Foot50, Foot100 };

// Minutes the boat's clock runs ahead of Universal Time, in which tide tables are printed.
constexpr std::int16_t ClockOffsetMins(ClockChoice clock) {
    switch (clock) {
    case ClockChoice::BST:
        return 60;
    case ClockChoice::DST:
        return 120;
    case ClockChoice::UT:
        break;
    }
    return 0;
}

// Everything the main window shows or is typed into it, and the working values the
// calculations hand to one another. One of these lives as long as the window.
struct TideState {
    // Entries, as typed.
    std::string SPortName;
    std::string PTimeHW;
    std::string PHeightHW;
    std::string PTimeLW;
    std::string PHeightLW;
    std::string SecPortName;
    std::string DiffTimeHW;
    std::string DiffHeightHW;
    std::string DiffTimeLW;
    std::string DiffHeightLW;
    std::string ETA;
    std::string Draught;

    // Choices.
    SecPortChoice SecPort = SecPortChoice::Yes;
    ClockChoice BoatClock = ClockChoice::UT;
    FootChoice YachtsmansFoot = FootChoice::Foot30;

    // Displays.
    std::string SecPortTimeHW;
    std::string SecPortTimeLW;
    std::string SecPortHeightHW;
    std::string SecPortHeightLW;
    std::string WorkRange;
    std::string RangeType = "Standard";
    bool DifferencesShown = true;
    std::string GraphTitle;
    std::string Run = "00:00:00";
    std::string DepthLeft;
    std::string Foot;
    bool Warning = false;
    std::string TimeNow;
    std::string TodayDate;
    std::string ShowTimeAs = "UT";

    // Working variables.
    std::int16_t Stage = 0;
    std::string TimeText;
    std::int16_t TimeMins = 0;
    std::int16_t TimeBad = 0;
    std::int16_t TimeNeg = 0;
    std::int32_t EtaSecs = 0;
    double Secs = 0;
    std::string ClockText;
    std::int32_t NowSecs = 0;
    float EtaMins = 0;
    float EtaHeight = 0;
    float EtaDepth = 0;
    float FootMargin = 0;
    float RiseFall = 0;
    std::string DepthText;
    std::int16_t StdHWMins = 0;
    std::int16_t StdLWMins = 0;
    std::int16_t DiffHWMins = 0;
    std::int16_t DiffLWMins = 0;
    std::int16_t SecHWMins = 0;
    std::int16_t SecLWMins = 0;
    std::int16_t GraphHWMins = 0;
    std::int16_t GraphLWMins = 0;
    std::string GraphHWHeight;
    std::string GraphLWHeight;
    std::int16_t FromHW = 0;
    std::string PortName;
    std::string NowText;
    std::int16_t NowMins = 0;
    std::int16_t NowUTMins = 0;
    std::int16_t LaterMins = 0;
};

// The record's texts that the sailor can type into, by the names of their boxes.
struct TypedText {
    std::string_view name;
    std::string TideState::*field;
};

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

} // namespace ebbrane
