// How near the curve comes to the tide itself. At Dover, Brest, Harwich and Portsmouth, at
// every whole hour of 2026 (UT), the next high and low water are typed as a tide table prints
// them, the curve is reckoned as the tide panel has it reckoned, and its ten hours are laid
// minute by minute against the tide predicted from the port's harmonic constants (TICON-4,
// see reference/make_reference.mjs). Then again with the table's following tides typed too.
//
// accuracy_bench [REFERENCE_DIR]
// Prints markdown tables: figures and the goals they are held to, never a pass or a fail.

#include "core/following_tides.h"
#include "core/tide_curve.h"
#include "core/tide_entry.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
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
    std::string firstRefusal;
};

Summary Summarise(Tally& t) {
    Summary s;
    s.windows = t.windows;
    s.refused = t.refused;
    s.firstRefusal = t.firstRefusal;
    const double counted = t.windows > 0 ? static_cast<double>(t.windows) : 1;
    s.largest = t.errors.empty() ? 0 : *std::max_element(t.errors.begin(), t.errors.end());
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
    std::vector<float>().swap(t.errors);
    std::vector<float>().swap(t.etaErrors);
    return s;
}

// The curve of one window laid against the truth, minute by minute; the pair's later tide
// falls at minute pairEnd of the curve.
void Measure(const ebbrane::TideState& s, const std::vector<double>& truth, std::size_t from,
             double pairEnd, Tally& t) {
    double worst = -std::numeric_limits<double>::infinity();
    for (int m = 0; m <= ebbrane::kCurveMinutes; ++m) {
        const double error =
            ebbrane::CurveHeight(s.Curve, m) - truth[from + static_cast<std::size_t>(m)];
        t.errors.push_back(static_cast<float>(std::abs(error)));
        worst = std::max(worst, error);
        if (m > pairEnd) {
            t.largestBeyondPair = std::max(t.largestBeyondPair, std::abs(error));
        } else if (m < s.Curve.tides[0].mins - s.Curve.startUTMins) {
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

struct PortResult {
    std::string station;
    double extremeCheckMm = 0;
    Summary pair;
    Summary following;
};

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
    const int hours = static_cast<int>((ref.MinutesAt("2027-01-01") - yearStart) / 60);
    // The truth at every minute the windows reach, from the first.
    const std::size_t minutes = static_cast<std::size_t>(hours) * 60 + ebbrane::kCurveMinutes;
    if (!ref.Covers(yearStart) || !ref.Covers(yearStart + static_cast<double>(minutes))) {
        throw std::runtime_error(std::string(port.name) + ": the reference does not cover 2026");
    }
    std::vector<double> truth(minutes + 1);
    for (std::size_t i = 0; i <= minutes; ++i) {
        truth[i] = ref.HeightAt(yearStart + static_cast<double>(i));
    }

    Tally pair;
    Tally following;
    for (Tally* t : {&pair, &following}) {
        t->errors.reserve(static_cast<std::size_t>(hours) * (ebbrane::kCurveMinutes + 1));
        t->etaErrors.reserve(static_cast<std::size_t>(hours));
    }
    const std::vector<Extreme>& extremes = ref.extremes();
    auto refuse = [](Tally& t, const std::string& why) {
        ++t.refused;
        if (t.firstRefusal.empty()) {
            t.firstRefusal = why;
        }
    };

    for (int hour = 0; hour < hours; ++hour) {
        const double now = yearStart + hour * 60.0;
        // The next high and the next low water after the hour.
        const auto after =
            std::upper_bound(extremes.begin(), extremes.end(), now,
                             [](double mins, const Extreme& e) { return mins < e.mins; });
        auto nextOf = [&](bool high) {
            return std::find_if(after, extremes.end(),
                                [high](const Extreme& e) { return e.high == high; });
        };
        const auto hw = nextOf(true);
        const auto lw = nextOf(false);
        if (hw == extremes.end() || lw == extremes.end()) {
            throw std::runtime_error(std::string(port.name) + ": the reference ends too soon");
        }
        const double pairEnd = std::max(hw->mins, lw->mins) - now;
        const ebbrane::TypedTide hwText = TableEntry(*hw);
        const ebbrane::TypedTide lwText = TableEntry(*lw);

        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:00:00", hour % 24);

        ebbrane::TideState s;
        s.SecPort = ebbrane::SecPortChoice::No;
        s.SPortName = port.name;
        s.PTimeHW = hwText.time;
        s.PHeightHW = hwText.height;
        s.PTimeLW = lwText.time;
        s.PHeightLW = lwText.height;
        if (auto refused = ebbrane::CalcRange(s)) {
            const std::string why = "CalcRange at " + std::string(clock) + " " + hwText.time + " " +
                                    hwText.height + " / " + lwText.time + " " + lwText.height +
                                    ": " + refused->message;
            refuse(pair, why);
            refuse(following, why);
            continue;
        }
        // The calculator's pair alone.
        ebbrane::TideState alone = s;
        ebbrane::ReckonCurve(alone, clock);
        if (!alone.Curve.drawn) {
            refuse(pair, "no curve at " + std::string(clock));
        } else {
            pair.noted += ebbrane::CurveNote(alone.Curve).empty() ? 0 : 1;
            Measure(alone, truth, static_cast<std::size_t>(hour) * 60, pairEnd, pair);
        }

        // The table's following tides too, high and low in turn after the later of the pair,
        // until they pass the curve's end.
        std::vector<ebbrane::TypedTide> typed;
        auto next = std::max(hw, lw);
        while (next->mins < now + ebbrane::kCurveMinutes && typed.size() < kMostTyped) {
            const auto before = next++;
            if (next == extremes.end()) {
                throw std::runtime_error(std::string(port.name) + ": the reference ends too soon");
            }
            if (next->high == before->high) {
                throw std::runtime_error(std::string(port.name) +
                                         ": two high or two low waters running");
            }
            typed.push_back(TableEntry(*next));
        }
        if (auto refused = ebbrane::AcceptFollowingTides(s, typed)) {
            std::string rows;
            for (const ebbrane::TypedTide& t : typed) {
                rows += " " + t.time + " " + t.height;
            }
            refuse(following, "following tides at " + std::string(clock) + ", row " +
                                  std::to_string(refused->row) + " of" + rows + ": " +
                                  refused->message);
            continue;
        }
        ebbrane::ReckonCurve(s, clock);
        if (!s.Curve.drawn) {
            refuse(following, "no curve at " + std::string(clock));
            continue;
        }
        Measure(s, truth, static_cast<std::size_t>(hour) * 60, pairEnd, following);
    }
    result.pair = Summarise(pair);
    result.following = Summarise(following);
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

void PrintRow(const char* port, const char* typed, const Summary& s, bool withNote) {
    std::cout << "| " << port << " | " << typed << " | " << s.windows << " | " << s.refused << " | "
              << Metres(s.median) << " | " << Metres(s.p95) << " | " << Metres(s.largest) << " | "
              << Metres(s.largestBeforePair) << " | " << Metres(s.largestWithinPair) << " | "
              << Metres(s.largestBeyondPair) << " | " << Metres(s.mostTooMuch) << " | "
              << Share(s.share30) << " | " << Share(s.share50) << " | " << Metres(s.eta95) << " | "
              << (withNote ? Share(s.noted) : std::string("–")) << " |\n";
}

void PrintGoal(const std::string& goal, const std::string& measured, bool met) {
    std::cout << "| " << goal << " | " << measured << " | " << (met ? "yes" : "**no**") << " |\n";
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path dir = argc > 1 ? argv[1] : EBBRANE_REFERENCE_DIR;

    std::vector<PortResult> results;
    try {
        for (const Port& port : kPorts) {
            results.push_back(MeasurePort(port, dir));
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

    std::cout << "| Port | Typed | Windows | Refused | Median | 95 % | Largest | before the pair | "
                 "between its tides | after it | Most too much "
                 "| ≥ 0.30 m too much | ≥ 0.50 m too much | 95 % at ETA +4 h | Note shown |\n"
              << "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (std::size_t i = 0; i < results.size(); ++i) {
        PrintRow(kPorts[i].name, "pair", results[i].pair, true);
        PrintRow(kPorts[i].name, "pair + following", results[i].following, false);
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
    doverGoals("pair", dover.pair);
    doverGoals("pair + following", dover.following);
    brestGoal("pair", brest.pair);
    brestGoal("pair + following", brest.following);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const PortResult& r = results[i];
        PrintGoal(std::string(kPorts[i].name) + ": largest error with the following tides below "
                                                "the pair's",
                  Metres(r.following.largest) + " m against " + Metres(r.pair.largest) + " m",
                  r.following.largest < r.pair.largest);
    }
    // Typed tides reach only from the pair on: before its first tide the curve can only repeat
    // the pair back to now, whatever follows it.
    for (std::size_t i = 0; i < results.size(); ++i) {
        const PortResult& r = results[i];
        const double pairOn = std::max(r.pair.largestWithinPair, r.pair.largestBeyondPair);
        const double followingOn =
            std::max(r.following.largestWithinPair, r.following.largestBeyondPair);
        PrintGoal(std::string(kPorts[i].name) +
                      ": largest error from the pair's first tide on, with the following tides "
                      "below the pair's",
                  Metres(followingOn) + " m against " + Metres(pairOn) + " m",
                  followingOn < pairOn);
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
        for (const Summary* s : {&results[i].pair, &results[i].following}) {
            if (!s->firstRefusal.empty()) {
                if (!anyRefused) {
                    std::cout << "\nFirst refusals:\n";
                    anyRefused = true;
                }
                std::cout << "- " << kPorts[i].name << ": " << s->firstRefusal << "\n";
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
