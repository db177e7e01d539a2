#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ebbrane {

// A box's entry as a calculation reads it: the number, or why it could not be read, in words
// for the sailor ("'abc' is not a height: type metres, e.g. 4.5"). An empty box that a
// calculation can do without gives neither.
struct Reading {
    std::optional<double> value;
    std::string refusal;
};

// A height from the tide table, in metres: -5 to 20. Empty is refused: a tide needs both.
Reading ReadHeight(std::string_view text);
// A secondary port's height difference, in metres: up to 10 either way.
Reading ReadHeightDifference(std::string_view text);
// The draught, in metres: 0 to 20. Empty is no draught, not a refusal.
Reading ReadDraught(std::string_view text);

// The charted depth at a spot, in metres below chart datum, as the chart prints it: a drying
// height is negative. -20 to 200; empty is 0, nothing charted counted.
Reading ReadChartedDepth(std::string_view text);
// A passage's time under way as HHMM, hours and minutes, 0001 to 2359 ("0430" is four and a
// half hours): in minutes. Fewer figures read right-aligned, as the ETA does ("45" is 45
// minutes). Empty is no passage time, not a refusal.
Reading ReadPassageTime(std::string_view text);

// Why a time box's text is not a time: what was typed and what is expected, with the typed
// digits as the example where they make a time ("'22:30' is not a time: type four figures,
// HHMM, e.g. 2230"); figures whose minutes run past 59 are told so ("'0975' is not a time: the
// minutes run from 00 to 59").
std::string TimeRefusal(std::string_view typed);
// Why a time difference is refused though it reads as a time.
std::string DifferenceTooLarge(std::string_view typed);

// The largest time difference a tide table gives, either way, in minutes.
constexpr int kLargestTimeDifference = 12 * 60;

// What was typed, as a message quotes it: a long entry is cut short.
std::string Quoted(std::string_view typed);

} // namespace ebbrane
