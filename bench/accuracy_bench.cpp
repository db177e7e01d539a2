// How near the curve comes to the tide itself. At Dover, Brest, Harwich and Portsmouth, at
// every whole hour of 2026 (UT), the next high and low water are typed as a tide table prints
// them, the curve is reckoned as the tide panel has it reckoned, and its ten hours are laid
// minute by minute against the tide predicted from the port's harmonic constants (TICON-4,
// see reference/make_reference.mjs). Then again with the table's following tides typed too.
// Then all of it again with the boat's date given, so that each port's curve is its own
// predicted tide drawn through the typed tides; and the typed tides' check against that
// prediction, on the table typed right and with the slips a sailor makes in typing it.
//
// accuracy_bench [REFERENCE_DIR]
// Prints markdown tables: figures and the goals they are held to, never a pass or a fail.

#include "core/following_tides.h"
#include "core/harmonic_tide.h"
#include "core/port_curve.h"
#include "core/standard_ports.h"
#include "core/tide_curve.h"
#include "core/tide_entry.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#ifndef EBBRANE_REFERENCE_DIR
#define EBBRANE_REFERENCE_DIR "bench/reference"
#endif

namespace {

// The ports measured, and the files their reference tides are kept in.
struct Port {
    const char* name;
    const char* file;
};
constexpr std::array<Port, 4> kPorts{{{"Dover", "dover.txt"},
                                      {"Brest", "brest.txt"},
                                      {"Harwich", "harwich.txt"},
                                      {"Portsmouth", "portsmouth.txt"}}};

// The ETA whose depth is judged: four hours ahead.
constexpr int kEtaMinute = 240;
// Tides typed after the pair at most: the rest of the two days a table page shows.
constexpr std::size_t kMostTyped = 6;

// A high or low water of the reference: minutes after the series' first sample, to the second.
struct Extreme {
    double mins = 0;
    bool high = false;
    int mm = 0;
};

// Days from 1970-01-01 to a date written YYYY-MM-DD.
long DaysOf(const std::string& date) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    char dash1 = 0;
    char dash2 = 0;
    std::istringstream in(date);
    in >> y >> dash1 >> m >> dash2 >> d;
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m},
                                          std::chrono::day{d}};
    if (!in || dash1 != '-' || dash2 != '-' || !ymd.ok()) {
        throw std::runtime_error("not a date: " + date);
    }
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

// Minutes into a day from HH:MM or HH:MM:SS.
double MinutesOf(const std::string& time) {
    int h = 0;
    int m = 0;
    int s = 0;
    if (std::sscanf(time.c_str(), "%d:%d:%d", &h, &m, &s) < 2) {
        throw std::runtime_error("not a time: " + time);
    }
    return h * 60.0 + m + s / 60.0;
}

// A port's harmonic tide as the reference files keep it: every high and low water, and the
// height every few minutes with the cubic between.
class Reference {
  public:
    explicit Reference(const std::filesystem::path& path) {
        std::ifstream in(path);
        if (!in) {
            throw std::runtime_error("cannot read " + path.string());
        }
        std::string line;
        int lineNo = 0;
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(path.string() + ":" + std::to_string(lineNo) + ": " + why);
        };
        auto next = [&]() {
            if (!std::getline(in, line)) {
                fail("ends too soon");
            }
            ++lineNo;
        };

        do {
            next();
            if (line.starts_with("station: ")) {
                station_ = line.substr(9, line.find(';') - 9);
            }
        } while (!line.starts_with("extremes "));
        const long extremes = std::stol(line.substr(9));
        for (long i = 0; i < extremes; ++i) {
            next();
            std::istringstream fields(line);
            std::string date;
            std::string time;
            std::string kind;
            Extreme e;
            if (!(fields >> date >> time >> kind >> e.mm) || (kind != "H" && kind != "L")) {
                fail("not a high or low water: " + line);
            }
            e.high = kind == "H";
            e.mins = static_cast<double>(DaysOf(date)) * 1440 + MinutesOf(time);
            extremes_.push_back(e);
        }

        next();
        std::istringstream series(line);
        std::string word;
        std::string date;
        std::string time;
        long days = 0;
        if (!(series >> word >> date >> time >> step_ >> days) || word != "series" || step_ <= 0 ||
            1440 % step_ != 0) {
            fail("not the series' line: " + line);
        }
        startMins_ = static_cast<double>(DaysOf(date)) * 1440 + MinutesOf(time);
        for (Extreme& e : extremes_) {
            e.mins -= startMins_;
        }
        const int perDay = 1440 / step_;
        samples_.reserve(static_cast<std::size_t>(days * perDay));
        for (long d = 0; d < days; ++d) {
            next();
            std::istringstream numbers(line);
            long value = 0;
            long rise = 0;
            long change = 0;
            int count = 0;
            // The day's first height, the rise to the next, then each change of the rise.
            while (numbers >> change) {
                if (count == 0) {
                    value = change;
                } else if (count == 1) {
                    rise = change;
                    value += rise;
                } else {
                    rise += change;
                    value += rise;
                }
                samples_.push_back(static_cast<double>(value) / 1000);
                ++count;
            }
            if (count != perDay) {
                fail("a day of " + std::to_string(count) + " heights, not " +
                     std::to_string(perDay));
            }
        }
        if (extremes_.empty()) {
            fail("no high or low water");
        }
        for (std::size_t i = 1; i < extremes_.size(); ++i) {
            if (!(extremes_[i].mins > extremes_[i - 1].mins)) {
                fail("the high and low waters are out of order");
            }
        }
    }

    // Its station, source and place, as the file names them.
    const std::string& station() const { return station_; }
    const std::vector<Extreme>& extremes() const { return extremes_; }
    // Minutes after the series' first sample at 00:00 on a date.
    double MinutesAt(const std::string& date) const {
        return static_cast<double>(DaysOf(date)) * 1440 - startMins_;
    }
    // Whether the cubic reaches a minute: a sample either side of its interval.
    bool Covers(double mins) const {
        return mins >= step_ && mins <= static_cast<double>(samples_.size() - 2) * step_;
    }

    // Metres above chart datum at a minute after the series' first sample: the cubic through
    // the two samples either side.
    double HeightAt(double mins) const {
        const double at = mins / step_;
        const auto k = static_cast<std::size_t>(std::floor(at));
        const double u = at - static_cast<double>(k);
        const double y0 = samples_[k - 1];
        const double y1 = samples_[k];
        const double y2 = samples_[k + 1];
        const double y3 = samples_[k + 2];
        return -u * (u - 1) * (u - 2) / 6 * y0 + (u + 1) * (u - 1) * (u - 2) / 2 * y1 -
               (u + 1) * u * (u - 2) / 2 * y2 + (u + 1) * u * (u - 1) / 6 * y3;
    }

  private:
    std::string station_;
    std::vector<Extreme> extremes_;
    std::vector<double> samples_;
    int step_ = 0;
    double startMins_ = 0;
};

// A high or low water as the table prints it: HHMM in UT to the minute, metres to a tenth.
ebbrane::TypedTide TableEntry(const Extreme& e) {
    const long minute = std::lround(e.mins);
    const long ofDay = ((minute % 1440) + 1440) % 1440;
    char time[8];
    std::snprintf(time, sizeof time, "%02ld%02ld", ofDay / 60, ofDay % 60);
    const int tenths = e.mm >= 0 ? (e.mm + 50) / 100 : -((-e.mm + 50) / 100);
    char height[16];
    std::snprintf(height, sizeof height, "%s%d.%d", tenths < 0 ? "-" : "", std::abs(tenths) / 10,
                  std::abs(tenths) % 10);
    return {time, height};
}

// The figures of one port with one way of typing the table.
struct Tally {
    std::vector<float> errors;    // |curve - truth| at every minute of every window
    std::vector<float> etaErrors; // |curve - truth| four hours ahead
    long windows = 0;
    long refused = 0;
    long noted = 0;
    long own = 0; // windows drawn by the port's own curve
    long tooMuch30 = 0;
    long tooMuch50 = 0;
    double mostTooMuch = -std::numeric_limits<double>::infinity();
    // The largest |curve - truth| before the pair's first tide (the curve repeats the pair's
    // rise and fall back to now), between its two tides, and after its later tide, where the
    // curve runs on through the following tides or repeats the pair's rise and fall.
    double largestBeforePair = 0;
    double largestWithinPair = 0;
    double largestBeyondPair = 0;
    std::string firstRefusal;
};

// The p-th fraction of the values by nearest rank; reorders them.
double Percentile(std::vector<float>& values, double p) {
    if (values.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    rank = std::clamp<std::size_t>(rank, 1, values.size()) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank),
                     values.end());
    return values[rank];
}

double Largest(const std::vector<float>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

struct Summary {
    long windows = 0;
    long refused = 0;
    double median = 0;
    double p95 = 0;
    double largest = 0;
    double mostTooMuch = 0;
    double largestBeforePair = 0;
    double largestWithinPair = 0;
    double largestBeyondPair = 0;
    double share30 = 0;
    double share50 = 0;
    double eta95 = 0;
    double noted = 0;
    double own = 0;
    std::string firstRefusal;
};

Summary Summarise(Tally& t) {
    Summary s;
    s.windows = t.windows;
    s.refused = t.refused;
    s.firstRefusal = t.firstRefusal;
    const double counted = t.windows > 0 ? static_cast<double>(t.windows) : 1;
    s.largest = Largest(t.errors);
    s.median = Percentile(t.errors, 0.5);
    s.p95 = Percentile(t.errors, 0.95);
    s.eta95 = Percentile(t.etaErrors, 0.95);
    s.mostTooMuch = t.mostTooMuch;
    s.largestBeforePair = t.largestBeforePair;
    s.largestWithinPair = t.largestWithinPair;
    s.largestBeyondPair = t.largestBeyondPair;
    s.share30 = t.tooMuch30 / counted;
    s.share50 = t.tooMuch50 / counted;
    s.noted = t.noted / counted;
    s.own = t.own / counted;
    std::vector<float>().swap(t.errors);
    std::vector<float>().swap(t.etaErrors);
    return s;
}

void Refuse(Tally& t, const std::string& why) {
    ++t.refused;
    if (t.firstRefusal.empty()) {
        t.firstRefusal = why;
    }
}

// A curve of one window laid against the truth, minute by minute: height(m) is the curve at
// minute m, its first typed tide falls at minute firstTide and the pair's later tide at
// minute pairEnd.
template <class Height>
void Measure(Height height, double firstTide, const std::vector<double>& truth, std::size_t from,
             double pairEnd, Tally& t) {
    double worst = -std::numeric_limits<double>::infinity();
    for (int m = 0; m <= ebbrane::kCurveMinutes; ++m) {
        const double error = height(m) - truth[from + static_cast<std::size_t>(m)];
        t.errors.push_back(static_cast<float>(std::abs(error)));
        worst = std::max(worst, error);
        if (m > pairEnd) {
            t.largestBeyondPair = std::max(t.largestBeyondPair, std::abs(error));
        } else if (m < firstTide) {
            t.largestBeforePair = std::max(t.largestBeforePair, std::abs(error));
        } else {
            t.largestWithinPair = std::max(t.largestWithinPair, std::abs(error));
        }
        if (m == kEtaMinute) {
            t.etaErrors.push_back(static_cast<float>(std::abs(error)));
        }
    }
    ++t.windows;
    t.mostTooMuch = std::max(t.mostTooMuch, worst);
    t.tooMuch30 += worst >= 0.30 ? 1 : 0;
    t.tooMuch50 += worst >= 0.50 ? 1 : 0;
}

// The curve as the tide panel reckoned it.
void MeasureCurve(const ebbrane::TideState& s, const std::vector<double>& truth, std::size_t from,
                  double pairEnd, Tally& t) {
    Measure([&s](int m) { return ebbrane::CurveHeight(s.Curve, m); },
            s.Curve.tides[0].mins - s.Curve.startUTMins, truth, from, pairEnd, t);
}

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

Window WindowAt(const Reference& ref, const char* port, double yearStart, std::int32_t firstDay,
                int hour) {
    const std::vector<Extreme>& extremes = ref.extremes();
    auto endsTooSoon = [port]() {
        return std::runtime_error(std::string(port) + ": the reference ends too soon");
    };
    Window w;
    w.now = yearStart + hour * 60.0;
    w.midnight = yearStart + (hour / 24) * 1440.0;
    w.date = firstDay + hour / 24;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:00:00", hour % 24);
    w.clock = clock;
    // The next high and the next low water after the hour.
    const auto after =
        std::upper_bound(extremes.begin(), extremes.end(), w.now,
                         [](double mins, const Extreme& e) { return mins < e.mins; });
    auto nextOf = [&](bool high) {
        return std::find_if(after, extremes.end(),
                            [high](const Extreme& e) { return e.high == high; });
    };
    w.hw = nextOf(true);
    w.lw = nextOf(false);
    if (w.hw == extremes.end() || w.lw == extremes.end()) {
        throw endsTooSoon();
    }
    w.pairEnd = std::max(w.hw->mins, w.lw->mins) - w.now;
    auto next = std::max(w.hw, w.lw);
    while (next->mins < w.now + ebbrane::kCurveMinutes && w.following.size() < kMostTyped) {
        const auto before = next++;
        if (next == extremes.end()) {
            throw endsTooSoon();
        }
        if (next->high == before->high) {
            throw std::runtime_error(std::string(port) + ": two high or two low waters running");
        }
        w.following.push_back(next);
    }
    return w;
}

// What goes into the tide panel's boxes: the pair, and the rows of following tides when they
// are typed at all.
struct Entries {
    ebbrane::TypedTide hw;
    ebbrane::TypedTide lw;
    bool withFollowing = false;
    std::vector<ebbrane::TypedTide> following;
};

// The window's tides as the table prints them.
Entries TableEntries(const Window& w, bool withFollowing) {
    Entries e{TableEntry(*w.hw), TableEntry(*w.lw), withFollowing, {}};
    if (withFollowing) {
        for (const ExtremeAt& next : w.following) {
            e.following.push_back(TableEntry(*next));
        }
    }
    return e;
}

// The entries typed into the tide panel, calculated, and the curve reckoned at the window's
// hour as a tick reckons it: the boat's date given or not, and the port's curve kept from the
// tick before while nothing it was worked out from has changed. None where the tides are
// refused, and why in `refusal`. The entries are taken by value: reading the following rows
// may rewrite them, as the tide panel does.
std::optional<ebbrane::TideState> TypeWindow(const char* port, const Window& w, Entries e,
                                             std::optional<std::int32_t> date,
                                             std::shared_ptr<const ebbrane::PortCurve>& kept,
                                             std::string& refusal) {
    ebbrane::TideState s;
    s.SecPort = ebbrane::SecPortChoice::No;
    s.SPortName = port;
    s.PTimeHW = e.hw.time;
    s.PHeightHW = e.hw.height;
    s.PTimeLW = e.lw.time;
    s.PHeightLW = e.lw.height;
    if (auto refused = ebbrane::CalcRange(s)) {
        refusal = "CalcRange at " + w.clock + " " + e.hw.time + " " + e.hw.height + " / " +
                  e.lw.time + " " + e.lw.height + ": " + refused->message;
        return std::nullopt;
    }
    if (e.withFollowing) {
        if (auto refused = ebbrane::AcceptFollowingTides(s, e.following)) {
            std::string rows;
            for (const ebbrane::TypedTide& t : e.following) {
                rows += " " + t.time + " " + t.height;
            }
            refusal = "following tides at " + w.clock + ", row " + std::to_string(refused->row) +
                      " of" + rows + ": " + refused->message;
            return std::nullopt;
        }
    }
    s.BoatDate = date;
    s.Curve.port = std::move(kept);
    ebbrane::ReckonCurve(s, w.clock);
    kept = s.Curve.port;
    if (!s.Curve.drawn) {
        refusal = "no curve at " + w.clock;
        return std::nullopt;
    }
    return s;
}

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

// How often the typed-table check speaks of a table typed right.
struct NoteTally {
    long windows = 0;
    long windowsNoted = 0;
    long tides = 0;
    long tidesNoted = 0;
    std::vector<std::string> examples;
};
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

// The pair's high water as the table prints it, and what a slip can be made of.
struct SlipOf {
    const Extreme& hw;
    const ebbrane::TypedTide& typed;
    const ebbrane::TypedTide& lw;
    const std::vector<Extreme>& extremes;
};
using Slipped = std::optional<ebbrane::TypedTide>;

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

// A slip made on purpose in the pair's high water.
struct Slip {
    const char* what;
    const char* named; // in the note that names the slip
    bool inHeight;     // the height box's slip; else the time box's
    Slipped (*make)(const SlipOf&);
};
const std::array<Slip, 7> kSlips{{
    {"time an hour late (a time in BST)", "BST", false, HourLate},
    {"time an hour early (an hour taken off UT)", "taken off", false, HourEarly},
    {"the day before's line", "day before", false, DayBefore},
    {"time's 1st and 2nd figures swapped", "swapped", false, TimeFiguresSwapped<0>},
    {"time's 2nd and 3rd figures swapped", "swapped", false, TimeFiguresSwapped<1>},
    {"time's 3rd and 4th figures swapped", "swapped", false, TimeFiguresSwapped<2>},
    {"height's figures swapped", "swapped", true, HeightFiguresSwapped},
}};

// What the check made of a slip, over the high waters it could be made in.
struct SlipTally {
    long made = 0;
    long refused = 0; // the calculator refused the pair: caught before any curve
    long noted = 0;   // a note at the slipped box
    long named = 0;   // one naming the slip
    std::string missed;
    std::string misnamed;
};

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

// Where the port's own curve's error comes from: Ebbrane's prediction of the port against the
// reference's, and the table's rounding of the tides typed.
struct Split {
    double prediction95 = 0;
    double predictionLargest = 0;
    double heightRounding95 = 0;
    double heightRoundingLargest = 0;
    double timeRoundingLargest = 0; // minutes
};

struct PortResult {
    std::string station;
    double extremeCheckMm = 0;
    std::array<Summary, kRuns.size()> runs;
    std::array<NoteTally, kRuns.size()> notes;
    // The own curve through the pair in the windows it is drawn in, and there again with the
    // typed heights unrounded.
    Summary ownDrawn;
    Summary ownExactHeights;
    long notPlaced = 0;
    std::array<SlipTally, kSlips.size()> slips;
    Split split;
};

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

PortResult MeasurePort(const Port& port, const std::filesystem::path& dir) {
    const Reference ref(dir / port.file);
    PortResult result;
    result.station = ref.station();

    // The series against its own high and low waters: the reader and the cubic both right.
    for (const Extreme& e : ref.extremes()) {
        if (ref.Covers(e.mins)) {
            result.extremeCheckMm =
                std::max(result.extremeCheckMm, std::abs(ref.HeightAt(e.mins) * 1000 - e.mm));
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

std::string Metres(double m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", m);
    return text;
}

std::string Share(double fraction) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", fraction * 100);
    return text;
}

std::string Share(long part, long whole) {
    return whole > 0 ? Share(static_cast<double>(part) / static_cast<double>(whole))
                     : std::string("–");
}

void PrintRow(const char* port, const std::string& typed, const Summary& s,
              const std::string& last) {
    std::cout << "| " << port << " | " << typed << " | " << s.windows << " | " << s.refused << " | "
              << Metres(s.median) << " | " << Metres(s.p95) << " | " << Metres(s.largest) << " | "
              << Metres(s.largestBeforePair) << " | " << Metres(s.largestWithinPair) << " | "
              << Metres(s.largestBeyondPair) << " | " << Metres(s.mostTooMuch) << " | "
              << Share(s.share30) << " | " << Share(s.share50) << " | " << Metres(s.eta95) << " | "
              << last << " |\n";
}

void PrintHeader(const char* last) {
    std::cout << "| Port | Typed | Windows | Refused | Median | 95 % | Largest | before the pair | "
                 "between its tides | after it | Most too much "
                 "| ≥ 0.30 m too much | ≥ 0.50 m too much | 95 % at ETA +4 h | "
              << last << " |\n"
              << "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
}

void PrintGoal(const std::string& goal, const std::string& measured, bool met) {
    std::cout << "| " << goal << " | " << measured << " | " << (met ? "yes" : "**no**") << " |\n";
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path dir = argc > 1 ? argv[1] : EBBRANE_REFERENCE_DIR;

    // The ports side by side: each new port curve is worked out afresh, which takes the time.
    std::vector<std::future<PortResult>> measuring;
    for (const Port& port : kPorts) {
        measuring.push_back(std::async(std::launch::async, MeasurePort, std::cref(port), dir));
    }
    std::vector<PortResult> results;
    try {
        for (std::future<PortResult>& port : measuring) {
            results.push_back(port.get());
        }
    } catch (const std::exception& e) {
        std::cerr << "accuracy_bench: " << e.what() << "\n";
        return 2;
    }

    std::cout << "# The curve against the harmonic tide, 2026\n\n"
              << "At every whole hour of 2026 (UT), the next high and low water typed as a tide "
                 "table prints them (HHMM, metres to a tenth); the curve's ten hours laid minute "
                 "by minute against the tide predicted from the port's harmonic constants. "
                 "Error = curve - truth: above nought the curve shows more water than there "
                 "is. Metres; shares of the ten-hour windows.\n\n";

    PrintHeader("Note shown");
    for (std::size_t i = 0; i < results.size(); ++i) {
        PrintRow(kPorts[i].name, "pair", results[i].runs[kCosinePair],
                 Share(results[i].runs[kCosinePair].noted));
        PrintRow(kPorts[i].name, "pair + following", results[i].runs[kCosineFollowing], "–");
    }

    std::cout << "\n## Goals\n\n| Goal | Measured | Met |\n|---|---|---|\n";
    const PortResult& dover = results[0];
    const PortResult& brest = results[1];
    auto doverGoals = [](const std::string& typed, const Summary& s) {
        PrintGoal("Dover, " + typed + ": 95 % of errors ≤ 0.35 m", Metres(s.p95) + " m",
                  s.p95 <= 0.35);
        PrintGoal("Dover, " + typed + ": ≥ 0.50 m too much water in ≤ 5 % of windows",
                  Share(s.share50), s.share50 <= 0.05);
    };
    auto brestGoal = [](const std::string& typed, const Summary& s) {
        PrintGoal("Brest, " + typed + ": 95 % of errors ≤ 0.20 m", Metres(s.p95) + " m",
                  s.p95 <= 0.20);
    };
    doverGoals("pair", dover.runs[kCosinePair]);
    doverGoals("pair + following", dover.runs[kCosineFollowing]);
    brestGoal("pair", brest.runs[kCosinePair]);
    brestGoal("pair + following", brest.runs[kCosineFollowing]);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Summary& pair = results[i].runs[kCosinePair];
        const Summary& following = results[i].runs[kCosineFollowing];
        PrintGoal(std::string(kPorts[i].name) + ": largest error with the following tides below "
                                                "the pair's",
                  Metres(following.largest) + " m against " + Metres(pair.largest) + " m",
                  following.largest < pair.largest);
    }
    // Typed tides reach only from the pair on: before its first tide the curve can only repeat
    // the pair back to now, whatever follows it.
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Summary& pair = results[i].runs[kCosinePair];
        const Summary& following = results[i].runs[kCosineFollowing];
        const double pairOn = std::max(pair.largestWithinPair, pair.largestBeyondPair);
        const double followingOn =
            std::max(following.largestWithinPair, following.largestBeyondPair);
        PrintGoal(std::string(kPorts[i].name) +
                      ": largest error from the pair's first tide on, with the following tides "
                      "below the pair's",
                  Metres(followingOn) + " m against " + Metres(pairOn) + " m",
                  followingOn < pairOn);
    }

    std::cout << "\n# The port's own curve, 2026\n\n"
              << "The same windows with the boat's date given: its clock on UT at the hour, the "
                 "date the UT date of the hour. Each port is a listed standard port, so the curve "
                 "is the port's own predicted tide bent in time and scaled in height to pass "
                 "through the typed tides. \"Own curve\": the share of windows drawn so (the rest "
                 "by the cosine rule). \"pair, own curve drawn\": the windows of the pair drawn "
                 "by the port's own curve only. \"pair, heights unrounded\": the same own curves "
                 "with the typed heights put back to the reference's millimetres; the times stay "
                 "typed to the minute.\n\n";
    PrintHeader("Own curve");
    for (std::size_t i = 0; i < results.size(); ++i) {
        const PortResult& r = results[i];
        PrintRow(kPorts[i].name, "pair", r.runs[kOwnPair], Share(r.runs[kOwnPair].own));
        PrintRow(kPorts[i].name, "pair + following", r.runs[kOwnFollowing],
                 Share(r.runs[kOwnFollowing].own));
        PrintRow(kPorts[i].name, "pair, own curve drawn", r.ownDrawn, "100.0 %");
        PrintRow(kPorts[i].name, "pair, heights unrounded", r.ownExactHeights, "100.0 %");
    }

    std::cout << "\n## What is left of the error\n\n"
              << "Through tides typed as printed the own curve is off by the table's rounding, "
                 "carried along each rise and fall and bent with it, and by Ebbrane's prediction "
                 "of the port against the reference's. Prediction: Ebbrane's harmonic tide of "
                 "the port (the nodal corrections of each day's noon) against the reference at "
                 "every minute of 2026. Rounding: every high and low water of 2026 as the table "
                 "prints it against the reference's, in height (m) and time (min). Then the own "
                 "curve's 95 % through the pair typed, and through the pair with its heights "
                 "unrounded: what is left there is the times' rounding and the prediction.\n\n"
              << "| Port | Prediction 95 % | Prediction largest | Typed height 95 % | Typed "
                 "height largest | Typed time largest | Own curve 95 % | Heights unrounded 95 % "
                 "| Heights unrounded largest |\n"
              << "|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (std::size_t i = 0; i < results.size(); ++i) {
        const PortResult& r = results[i];
        char time[32];
        std::snprintf(time, sizeof time, "%.2f min", r.split.timeRoundingLargest);
        std::cout << "| " << kPorts[i].name << " | " << Metres(r.split.prediction95) << " | "
                  << Metres(r.split.predictionLargest) << " | " << Metres(r.split.heightRounding95)
                  << " | " << Metres(r.split.heightRoundingLargest) << " | " << time << " | "
                  << Metres(r.runs[kOwnPair].p95) << " | " << Metres(r.ownExactHeights.p95) << " | "
                  << Metres(r.ownExactHeights.largest) << " |\n";
    }

    std::cout << "\n# The typed-table check, 2026\n\n"
              << "Each typed tide checked against the port's prediction: a note where it is "
                 "20 min or 0.3 m or more from it, naming the likely slip.\n\n"
              << "## A table typed right\n\n"
              << "| Port | Typed | Windows | with a note | Typed tides | noted |\n"
              << "|---|---|---:|---:|---:|---:|\n";
    for (std::size_t i = 0; i < results.size(); ++i) {
        for (const std::size_t r : {kOwnPair, kOwnFollowing}) {
            const NoteTally& n = results[i].notes[r];
            std::cout << "| " << kPorts[i].name << " | " << kRuns[r].typed << " | " << n.windows
                      << " | " << Share(n.windowsNoted, n.windows) << " | " << n.tides << " | "
                      << Share(n.tidesNoted, n.tides) << " |\n";
        }
    }

    std::cout
        << "\n## Slips in the pair's high water\n\n"
        << "Each high water of 2026 typed once with one slip in it, in turn with the low "
           "water before it and the one after, at the first hour the pair is the next. Made: the "
           "high waters the slip can be "
           "made in (a slipped time 20 min or more from the right one; a slipped height 0.3 m or "
           "more from it and above low water). Refused: the calculator would not take the "
           "pair (high and low water not 3 to 9 h apart), which also catches the slip. "
           "Noted: of the pairs taken, a note at the slipped box. Caught: refused or "
           "noted, of those made. Named: of the notes, those naming this slip.\n\n"
        << "| Slip | Port | Made | Refused | Noted | Caught | Named |\n"
        << "|---|---|---:|---:|---:|---:|---:|\n";
    std::array<SlipTally, kSlips.size()> all;
    for (std::size_t k = 0; k < kSlips.size(); ++k) {
        auto row = [&](const char* port, const SlipTally& t) {
            std::cout << "| " << kSlips[k].what << " | " << port << " | " << t.made << " | "
                      << t.refused << " | " << Share(t.noted, t.made - t.refused) << " | "
                      << Share(t.noted + t.refused, t.made) << " | " << Share(t.named, t.noted)
                      << " |\n";
        };
        for (std::size_t i = 0; i < results.size(); ++i) {
            const SlipTally& t = results[i].slips[k];
            row(kPorts[i].name, t);
            all[k].made += t.made;
            all[k].refused += t.refused;
            all[k].noted += t.noted;
            all[k].named += t.named;
        }
        row("all four", all[k]);
    }

    std::cout << "\n## Goals\n\n| Goal | Measured | Met |\n|---|---|---|\n";
    const PortResult& portsmouth = results[3];
    for (const std::size_t r : {kOwnPair, kOwnFollowing}) {
        const Summary& s = portsmouth.runs[r];
        PrintGoal(std::string("Portsmouth, own curve, ") + kRuns[r].typed +
                      ": 95 % of errors ≤ 0.15 m",
                  Metres(s.p95) + " m", s.p95 <= 0.15);
    }
    for (const std::size_t k : {0, 1}) {
        const SlipTally& t = all[k];
        const double caught =
            static_cast<double>(t.noted + t.refused) / static_cast<double>(std::max(t.made, 1L));
        PrintGoal(std::string("High water's ") + kSlips[k].what +
                      ": caught (noted or refused) in ≥ 99 % of tides, all four ports",
                  Share(caught), caught >= 0.99);
    }
    for (const std::size_t r : {kOwnPair, kOwnFollowing}) {
        auto goal = [&](const std::string& where, long noted, long windows) {
            const double share =
                static_cast<double>(noted) / static_cast<double>(std::max(windows, 1L));
            PrintGoal("A table typed right, " + std::string(kRuns[r].typed) +
                          ": a note in < 1 % of windows, " + where,
                      Share(share), share < 0.01);
        };
        long windows = 0;
        long noted = 0;
        for (std::size_t i = 0; i < results.size(); ++i) {
            const NoteTally& n = results[i].notes[r];
            goal(kPorts[i].name, n.windowsNoted, n.windows);
            windows += n.windows;
            noted += n.windowsNoted;
        }
        goal("all four ports", noted, windows);
    }

    std::cout << "\n## Examples\n\n"
              << "The first few notes on a table typed right, and the first slip of each kind "
                 "left without a note or noted but named otherwise, port by port.\n\n";
    for (std::size_t i = 0; i < results.size(); ++i) {
        const PortResult& r = results[i];
        const std::vector<std::string>& pairs = r.notes[kOwnPair].examples;
        for (const std::size_t run : {kOwnPair, kOwnFollowing}) {
            for (const std::string& example : r.notes[run].examples) {
                if (run != kOwnPair &&
                    std::find(pairs.begin(), pairs.end(), example) != pairs.end()) {
                    continue;
                }
                std::cout << "- " << kPorts[i].name << ", typed right (" << kRuns[run].typed
                          << "): " << example << "\n";
            }
        }
        for (std::size_t k = 0; k < kSlips.size(); ++k) {
            const SlipTally& t = r.slips[k];
            if (!t.missed.empty()) {
                std::cout << "- " << kPorts[i].name << ", " << kSlips[k].what
                          << ", no note: " << t.missed << "\n";
            }
            if (!t.misnamed.empty()) {
                std::cout << "- " << kPorts[i].name << ", " << kSlips[k].what
                          << ", named otherwise: " << t.misnamed << "\n";
            }
        }
        if (r.notPlaced > 0) {
            std::cout << "- " << kPorts[i].name << ": " << r.notPlaced
                      << " own curves whose pair was not placed at the reference's tides; not "
                         "measured with the heights unrounded\n";
        }
    }

    std::cout << "\n## Reference\n\n| Port | Station | Series at its own high and low waters |\n"
              << "|---|---|---:|\n";
    for (std::size_t i = 0; i < results.size(); ++i) {
        char check[32];
        std::snprintf(check, sizeof check, "within %.1f mm", results[i].extremeCheckMm);
        std::cout << "| " << kPorts[i].name << " | " << results[i].station << " | " << check
                  << " |\n";
    }
    bool anyRefused = false;
    for (std::size_t i = 0; i < results.size(); ++i) {
        for (const Summary& s : results[i].runs) {
            if (!s.firstRefusal.empty()) {
                if (!anyRefused) {
                    std::cout << "\nFirst refusals:\n";
                    anyRefused = true;
                }
                std::cout << "- " << kPorts[i].name << ": " << s.firstRefusal << "\n";
            }
        }
    }

    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", took.count());
    std::cout << "\nData: TICON-4 (Hart-Davis, Dettmering, Seitz 2025, CC BY 4.0) via the Neaps "
                 "tide database; heights above chart datum (LAT). "
              << results.size() << " ports in " << seconds << " s.\n";
    return 0;
}
