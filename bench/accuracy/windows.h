#pragma once

// The windows of the year: the tides a table shows from a whole hour, typed into the tide panel
// as a sailor types them, and the curve reckoned from them.

#include "accuracy/reference.h"
#include "core/port_curve.h"
#include "core/tide_curve.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace accuracy {

// A high or low water as the table prints it: HHMM in UT to the minute, metres to a tenth.
ebbrane::TypedTide TableEntry(const Extreme& e);

using ExtremeAt = std::vector<Extreme>::const_iterator;

// The tides a table shows from a whole hour of 2026: the next high and low water, and the
// tides after the later of them, high and low in turn, until they pass the curve's end.
struct Window {
    double now = 0;        // minutes after the series' first sample
    double midnight = 0;   // the UT midnight before it, likewise
    std::string clock;     // the boat's clock, on UT
    std::int32_t date = 0; // the boat's date: days after 1970-01-01
    ExtremeAt hw;
    ExtremeAt lw;
    double pairEnd = 0; // minutes from the hour to the later of the pair
    std::vector<ExtremeAt> following;
};

// The window at an hour after the first midnight of 2026, yearStart minutes after the
// series' first sample and firstDay days after 1970-01-01.
Window WindowAt(const Reference& ref, const char* port, double yearStart, std::int32_t firstDay,
                int hour);

// The same from any list of high and low waters in time order: the hour counts from the UT
// midnight `start` minutes into the list's scale, that midnight's date being firstDay. Where
// two high or two low waters run (a table printing both of a double tide, a prediction giving
// both) the following tides stop short of them rather than the list being refused; the pair
// is still the next high and the next low. None where the list ends before the pair.
std::optional<Window> WindowIn(const std::vector<Extreme>& extremes, double start,
                               std::int32_t firstDay, int hour);

// What goes into the tide panel's boxes: the pair, and the rows of following tides when they
// are typed at all.
struct Entries {
    ebbrane::TypedTide hw;
    ebbrane::TypedTide lw;
    bool withFollowing = false;
    std::vector<ebbrane::TypedTide> following;
};

// The window's tides as the table prints them.
Entries TableEntries(const Window& w, bool withFollowing);

// The entries typed into the tide panel, calculated, and the curve reckoned at the window's
// hour as a tick reckons it: the boat's date given or not, and the port's curve kept from the
// tick before while nothing it was worked out from has changed. None where the tides are
// refused, and why in `refusal`. The entries are taken by value: reading the following rows
// may rewrite them, as the tide panel does.
std::optional<ebbrane::TideState> TypeWindow(const char* port, const Window& w, Entries e,
                                             std::optional<std::int32_t> date,
                                             std::shared_ptr<const ebbrane::PortCurve>& kept,
                                             std::string& refusal);

// The ways every window is typed: the pair alone or with the table's following tides, the
// boat's date unknown (the cosine rule) or given (a listed port's own curve).
struct Run {
    const char* typed;
    bool withFollowing;
    bool dated;
};
enum RunIndex : std::size_t { kCosinePair, kCosineFollowing, kOwnPair, kOwnFollowing };
constexpr std::array<Run, 4> kRuns{{{"pair", false, false},
                                    {"pair + following", true, false},
                                    {"pair", false, true},
                                    {"pair + following", true, true}}};

} // namespace accuracy
