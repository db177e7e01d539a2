#include "accuracy/table_check.h"

#include "core/port_curve.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace accuracy {

namespace {

// Notes on a table typed right kept as examples, at most.
constexpr std::size_t kMostExamples = 3;

std::string DateText(std::int32_t days) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

// The window's moment and what was typed, for an example.
std::string Typed(const Window& w, const Entries& e) {
    return DateText(w.date) + " " + w.clock.substr(0, 5) + " UT, HW " + e.hw.time + " " +
           e.hw.height + ", LW " + e.lw.time + " " + e.lw.height;
}

int MinutesOfHhmm(const std::string& hhmm) {
    return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(2, 2));
}

std::string Hhmm(int mins) {
    const int ofDay = ((mins % 1440) + 1440) % 1440;
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", ofDay / 60, ofDay % 60);
    return text;
}

// A time slipped into the high water's box: a time of day, and far enough from the right one
// for the check to be asked to see it.
Slipped TimeSlip(const SlipOf& s, const std::string& time, const std::string& height) {
    if (time.size() != 4 || std::stoi(time.substr(0, 2)) > 23 ||
        std::stoi(time.substr(2, 2)) > 59) {
        return std::nullopt;
    }
    const int apart = std::abs(MinutesOfHhmm(time) - MinutesOfHhmm(s.typed.time));
    if (std::min(apart, 1440 - apart) < ebbrane::kNotedMins) {
        return std::nullopt;
    }
    return ebbrane::TypedTide{time, height};
}

Slipped HourLate(const SlipOf& s) {
    return TimeSlip(s, Hhmm(MinutesOfHhmm(s.typed.time) + 60), s.typed.height);
}

Slipped HourEarly(const SlipOf& s) {
    return TimeSlip(s, Hhmm(MinutesOfHhmm(s.typed.time) - 60), s.typed.height);
}

// The same tide on the line of the day before: the high water nearest 24 h 50 min earlier.
Slipped DayBefore(const SlipOf& s) {
    const double dayBefore = s.hw.mins - (24 * 60 + 50);
    const Extreme* nearest = nullptr;
    for (const Extreme& e : s.extremes) {
        if (e.high && (nearest == nullptr ||
                       std::abs(e.mins - dayBefore) < std::abs(nearest->mins - dayBefore))) {
            nearest = &e;
        }
    }
    const ebbrane::TypedTide line = TableEntry(*nearest);
    return TimeSlip(s, line.time, line.height);
}

template <std::size_t kFigure> Slipped TimeFiguresSwapped(const SlipOf& s) {
    std::string time = s.typed.time;
    std::swap(time[kFigure], time[kFigure + 1]);
    return TimeSlip(s, time, s.typed.height);
}

// The height's two figures changed round, 4.7 for 7.4: where that makes another height, 0.3 m
// or more away and still above low water.
Slipped HeightFiguresSwapped(const SlipOf& s) {
    std::string height = s.typed.height;
    const auto point = height.find('.');
    if (height.size() != 3 || point != 1) {
        return std::nullopt;
    }
    std::swap(height[0], height[2]);
    const double metres = std::stod(height);
    if (std::abs(metres - std::stod(s.typed.height)) < ebbrane::kNotedMetres - 1e-9 ||
        metres <= std::stod(s.lw.height)) {
        return std::nullopt;
    }
    return ebbrane::TypedTide{s.typed.time, height};
}

} // namespace

void CountNotes(const ebbrane::TideState& s, const Window& w, const Entries& e, NoteTally& t) {
    ++t.windows;
    if (!s.Curve.port) {
        return;
    }
    bool any = false;
    const ebbrane::PortCurve& curve = *s.Curve.port;
    for (std::size_t i = 0; i < curve.notes.size(); ++i) {
        const ebbrane::TableNote& note = curve.notes[i];
        ++t.tides;
        if (note.time.empty() && note.height.empty()) {
            continue;
        }
        ++t.tidesNoted;
        any = true;
        const std::string example = Typed(w, e) + "; at " + curve.typed[i].timeText + " " +
                                    curve.typed[i].heightText + ": " + note.time +
                                    (note.time.empty() || note.height.empty() ? "" : " / ") +
                                    note.height;
        // A pair typed right is reckoned again every hour it stays the next: one example each.
        const bool seen = std::any_of(t.examples.begin(), t.examples.end(), [&](const auto& x) {
            return x.substr(x.find(';')) == example.substr(example.find(';'));
        });
        if (!seen && t.examples.size() < kMostExamples) {
            t.examples.push_back(example);
        }
    }
    t.windowsNoted += any ? 1 : 0;
}

const std::array<Slip, 7> kSlips{{
    {"time an hour late (a local time: BST, or UT+1 in France)", "an hour later: a time in ", false,
     HourLate},
    {"time an hour early (an hour taken off UT)", "taken off", false, HourEarly},
    {"the day before's line", "day before", false, DayBefore},
    {"time's 1st and 2nd figures swapped", "swapped", false, TimeFiguresSwapped<0>},
    {"time's 2nd and 3rd figures swapped", "swapped", false, TimeFiguresSwapped<1>},
    {"time's 3rd and 4th figures swapped", "swapped", false, TimeFiguresSwapped<2>},
    {"height's figures swapped", "swapped", true, HeightFiguresSwapped},
}};

void TrySlip(const Slip& slip, const SlipOf& of, const char* port, const Window& w, SlipTally& t) {
    const Slipped slipped = slip.make(of);
    if (!slipped) {
        return;
    }
    ++t.made;
    const Entries e{*slipped, of.lw, false, {}};
    const std::string typed =
        Typed(w, e) + " (right: " + of.typed.time + " " + of.typed.height + ")";
    std::shared_ptr<const ebbrane::PortCurve> none;
    std::string refusal;
    const auto s = TypeWindow(port, w, e, w.date, none, refusal);
    if (!s) {
        ++t.refused;
        return;
    }
    std::string note;
    if (const ebbrane::PortCurve* curve = s->Curve.port.get()) {
        for (std::size_t i = 0; i < curve->typed.size() && i < curve->notes.size(); ++i) {
            if (curve->typed[i].box == ebbrane::TideBox::HighWater) {
                note = slip.inHeight ? curve->notes[i].height : curve->notes[i].time;
            }
        }
    }
    if (note.empty()) {
        if (t.missed.empty()) {
            t.missed = typed;
        }
        return;
    }
    ++t.noted;
    if (note.find(slip.named) != std::string::npos) {
        ++t.named;
    } else if (t.misnamed.empty()) {
        t.misnamed = typed + ": " + note;
    }
}

} // namespace accuracy
