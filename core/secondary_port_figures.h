#pragma once

// Figures the secondary port's table is read and worked out with, shared by the two.

#include <cmath>
#include <cstdio>
#include <string>

namespace ebbrane::port_figures {

inline std::string hhmm(long long minutes) {
    char text[48];
    std::snprintf(text, sizeof text, "%02lld%02lld", minutes / 60, minutes % 60);
    return text;
}

// Metres as whole millimetres: the figures the working computes with are whole numbers, so
// that a half is exactly a half and rounds as said.
inline double millimetres(double metres) {
    return std::nearbyint(metres * 1000);
}

// Two tabulated times that stand for one time of the tide: the same, or twelve hours apart.
inline bool sameOrTwelveHoursApart(int first, int second) {
    return (static_cast<long long>(first) - second) % 720 == 0;
}

} // namespace ebbrane::port_figures
