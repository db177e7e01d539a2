#include "accuracy/measure_port.h"

#include "accuracy/reference.h"
#include "core/harmonic_tide.h"
#include "core/port_curve.h"
#include "core/standard_ports.h"
#include "core/tide_curve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace accuracy {

namespace {

// The port's own curve of the window with the typed tides' heights as the reference has them,
// to the millimetre: the curve worked out from the typed tides is kept, and only the heights
// its rises and falls are scaled to are changed. The times stay typed to the minute.
std::optional<ebbrane::PortCurve> WithExactHeights(const ebbrane::TideState& s, const Window& w) {
    ebbrane::PortCurve curve = *s.Curve.port;
    for (ebbrane::CurveTide& t : curve.tides) {
        const Extreme& e = t.high ? *w.hw : *w.lw;
        if (std::abs(w.midnight + t.mins - e.mins) > 1) {
            return std::nullopt;
        }
        t.metres = e.mm / 1000.0;
    }
    return curve;
}

// The prediction's error at every minute of the year's days, and the table's rounding of
// every high and low water of the year.
Split SplitOf(const Port& port, const Reference& ref, const std::vector<double>& truth,
              double yearStart, double yearEnd, std::int32_t firstDay, int days) {
    const ebbrane::StandardPorts& listed = ebbrane::StandardPorts::Listed();
    const ebbrane::StandardPort* standard = listed.find(port.name);
    if (standard == nullptr) {
        throw std::runtime_error(std::string(port.name) + ": not a listed port");
    }
    const ebbrane::HarmonicTide tide = listed.tideOf(*standard);
    std::vector<float> errors;
    errors.reserve(static_cast<std::size_t>(days) * 1440);
    for (int d = 0; d < days; ++d) {
        const double midnight = (firstDay + d) * 1440.0;
        const ebbrane::TideNear near = tide.near(midnight + 720);
        for (int m = 0; m < 1440; ++m) {
            const double truthAt =
                truth[static_cast<std::size_t>(d) * 1440 + static_cast<std::size_t>(m)];
            errors.push_back(static_cast<float>(std::abs(near.heightAt(midnight + m) - truthAt)));
        }
    }
    std::vector<float> heights;
    Split split;
    for (const Extreme& e : ref.extremes()) {
        if (e.mins >= yearStart && e.mins < yearEnd) {
            heights.push_back(
                static_cast<float>(std::abs(std::stod(TableEntry(e).height) - e.mm / 1000.0)));
            split.timeRoundingLargest =
                std::max(split.timeRoundingLargest,
                         std::abs(static_cast<double>(std::lround(e.mins)) - e.mins));
        }
    }
    split.predictionLargest = Largest(errors);
    split.prediction95 = Percentile(errors, 0.95);
    split.heightRoundingLargest = Largest(heights);
    split.heightRounding95 = Percentile(heights, 0.95);
    return split;
}

} // namespace

PortResult MeasurePort(const Port& port, const std::filesystem::path& dir) {
    Reference ref(dir / port.file);
    PortResult result;
    result.station = ref.station();
    // The series against its own high and low waters before any raising: the reader and the
    // cubic both right.
    for (const Extreme& e : ref.extremes()) {
        if (ref.Covers(e.mins)) {
            result.extremeCheckMm =
                std::max(result.extremeCheckMm, std::abs(ref.HeightAt(e.mins) * 1000 - e.mm));
        }
    }
    // The typed tides are read on the datum of the port's table, which Ebbrane's list knows.
    if (const ebbrane::StandardPort* listed = ebbrane::StandardPorts::Listed().find(port.name)) {
        result.raised = listed->meanLevel - ref.meanLevel();
        if (std::abs(result.raised) >= 0.0005) {
            ref.Raise(result.raised);
        }
    }

    const double yearStart = ref.MinutesAt("2026-01-01");
    const double yearEnd = ref.MinutesAt("2027-01-01");
    const auto firstDay = static_cast<std::int32_t>(DaysOf("2026-01-01"));
    const int hours = static_cast<int>((yearEnd - yearStart) / 60);
    // The truth at every minute the windows reach, from the first.
    const std::size_t minutes = static_cast<std::size_t>(hours) * 60 + ebbrane::kCurveMinutes;
    if (!ref.Covers(yearStart) || !ref.Covers(yearStart + static_cast<double>(minutes))) {
        throw std::runtime_error(std::string(port.name) + ": the reference does not cover 2026");
    }
    std::vector<double> truth(minutes + 1);
    for (std::size_t i = 0; i <= minutes; ++i) {
        truth[i] = ref.HeightAt(yearStart + static_cast<double>(i));
    }
    result.split = SplitOf(port, ref, truth, yearStart, yearEnd, firstDay, hours / 24);

    std::array<Tally, kRuns.size()> tallies;
    Tally drawn;
    Tally exact;
    for (Tally* t : {&tallies[0], &tallies[1], &tallies[2], &tallies[3], &drawn, &exact}) {
        t->errors.reserve(static_cast<std::size_t>(hours) * (ebbrane::kCurveMinutes + 1));
        t->etaErrors.reserve(static_cast<std::size_t>(hours));
    }
    // Each run's port curve, kept from one hour to the next as the window keeps it.
    std::array<std::shared_ptr<const ebbrane::PortCurve>, kRuns.size()> kept;
    // Each high water slipped once, in turn in the pair it ends and in the pair it starts.
    std::optional<ExtremeAt> lastSlipped;
    bool slipWhereFirst = false;

    for (int hour = 0; hour < hours; ++hour) {
        const Window w = WindowAt(ref, port.name, yearStart, firstDay, hour);
        const std::size_t from = static_cast<std::size_t>(hour) * 60;
        for (std::size_t r = 0; r < kRuns.size(); ++r) {
            const Run& run = kRuns[r];
            const Entries e = TableEntries(w, run.withFollowing);
            std::string refusal;
            const auto s =
                TypeWindow(port.name, w, e, run.dated ? std::optional(w.date) : std::nullopt,
                           kept[r], refusal);
            if (!s) {
                Refuse(tallies[r], refusal);
                continue;
            }
            if (run.dated) {
                tallies[r].own += ebbrane::OwnCurve(s->Curve) ? 1 : 0;
                CountNotes(*s, w, e, result.notes[r]);
            } else {
                tallies[r].noted += ebbrane::CurveNote(s->Curve).empty() ? 0 : 1;
            }
            MeasureCurve(*s, truth, from, w.pairEnd, tallies[r]);

            if (r == kOwnPair && ebbrane::OwnCurve(s->Curve)) {
                MeasureCurve(*s, truth, from, w.pairEnd, drawn);
                if (const auto curve = WithExactHeights(*s, w)) {
                    const int start = s->Curve.startUTMins;
                    Measure([&](int m) { return ebbrane::PortCurveHeight(*curve, start + m); },
                            s->Curve.tides[0].mins - start, truth, from, w.pairEnd, exact);
                } else {
                    ++result.notPlaced;
                }
            }
        }

        // The high water slipped every way it can be, at the first hour its pair is the next.
        const bool highFirst = w.hw->mins < w.lw->mins;
        if ((lastSlipped && *lastSlipped == w.hw) || highFirst != slipWhereFirst) {
            continue;
        }
        lastSlipped = w.hw;
        slipWhereFirst = !slipWhereFirst;
        const Entries right = TableEntries(w, false);
        const SlipOf of{*w.hw, right.hw, right.lw, ref.extremes()};
        for (std::size_t k = 0; k < kSlips.size(); ++k) {
            TrySlip(kSlips[k], of, port.name, w, result.slips[k]);
        }
    }
    for (std::size_t r = 0; r < kRuns.size(); ++r) {
        result.runs[r] = Summarise(tallies[r]);
    }
    result.ownDrawn = Summarise(drawn);
    result.ownExactHeights = Summarise(exact);
    return result;
}

} // namespace accuracy
