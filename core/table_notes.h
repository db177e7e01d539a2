#pragma once

#include "core/day_length.h"
#include "core/harmonic_tide.h"
#include "core/port_curve.h"
#include "core/standard_ports.h"

#include <cstddef>
#include <optional>
#include <vector>

// The typed table's check, shared by the port's curve within the core.
namespace ebbrane::table_check {

// A predicted tide's minute as a table prints it: to the minute.
double printedMinute(UnixMinutes at);

// How far a moment lies outside a stretch of time; nought within it.
double missOf(double at, double from, double to);

// The predicted tide of the same kind nearest a moment.
std::optional<std::size_t> nearestOfKind(const std::vector<PredictedTide>& predicted,
                                         UnixMinutes at, bool high);

// The note on a typed tide against the predicted one it matches, of `all` predicted around it;
// near is the port's tide near the typed ones.
TableNote noteOn(const StandardPort& port, const TableTide& typed, UnixMinutes midnight,
                 const PredictedTide& predicted, const std::vector<PredictedTide>& all,
                 const TideNear& near);

} // namespace ebbrane::table_check
