#include "accuracy/listed_ports.h"

#include "accuracy/reference.h"
#include "accuracy/windows.h"
#include "core/harmonic_tide.h"
#include "core/port_curve.h"
#include "core/standard_ports.h"
#include "core/tide_curve.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

namespace accuracy {

namespace {

// The tide's other turns near a high or low water of the prediction: where a double tide
// turns again, or a stand's rise or fall slows to nearly nothing, within kTurnWithinMetres of
// the top (or bottom) of the stretch around it, nearer it than the predicted tides either side
// and short of them: a turn beyond the next low water is a high water of its own, typed as one
// in its own pair, and one nearer the low water's height than the high water's is no high
// water a table prints. The prediction's own turn is not among them.
std::vector<Extreme> OtherTurns(const ebbrane::TideNear& near, const std::vector<Extreme>& list,
                                ExtremeAt x) {
    const double sign = x->high ? 1 : -1;
    const int n = 2 * kTurnReachMins + 1;
    std::vector<double> g(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        g[static_cast<std::size_t>(i)] = sign * near.heightAt(x->mins - kTurnReachMins + i);
    }
    auto at = [&](int i) { return g[static_cast<std::size_t>(i)]; };
    // The minutes between the tides either side, clear of their own slack water, the larger
    // rise or fall to them, and how far below the top is nearer the top than either.
    constexpr int kBesideMins = 10;
    int first = 1;
    int last = n - 2;
    double range = 0;
    double within = kTurnWithinMetres;
    if (x != list.begin()) {
        const Extreme& before = *std::prev(x);
        first = std::max(first, static_cast<int>(std::ceil(before.mins - x->mins)) +
                                    kTurnReachMins + kBesideMins);
        range = std::abs(x->mm - before.mm) / 1000.0;
        within = std::min(within, range / 2);
    }
    if (std::next(x) != list.end()) {
        const Extreme& after = *std::next(x);
        last = std::min(last, static_cast<int>(std::floor(after.mins - x->mins)) + kTurnReachMins -
                                  kBesideMins);
        range = std::max(range, std::abs(x->mm - after.mm) / 1000.0);
        within = std::min(within, std::abs(x->mm - after.mm) / 2000.0);
    }
    // The stretch around the tide within reach of its top, the top found within it.
    int from = kTurnReachMins;
    int to = kTurnReachMins;
    double top = at(kTurnReachMins);
    for (int pass = 0; pass < 2; ++pass) {
        while (from > first && at(from - 1) >= top - within) {
            --from;
        }
        while (to < last && at(to + 1) >= top - within) {
            ++to;
        }
        for (int i = from; i <= to; ++i) {
            top = std::max(top, at(i));
        }
    }
    std::vector<int> turns;
    for (int i = std::max(from, 1); i <= std::min(to, n - 2); ++i) {
        if (at(i) > at(i - 1) && at(i) >= at(i + 1)) {
            turns.push_back(i);
        }
    }
    const double slowest = std::min(kStandMetresPerHour, kStandSharePerHour * range) / 60 * 2;
    for (int i = std::max(from, 2); i <= std::min(to, n - 3); ++i) {
        const double rate = std::abs(at(i + 1) - at(i - 1));
        const bool slowestHere =
            rate < std::abs(at(i) - at(i - 2)) && rate <= std::abs(at(i + 2) - at(i));
        const bool nearTurn =
            std::any_of(turns.begin(), turns.end(), [i](int t) { return std::abs(t - i) <= 5; });
        if (slowestHere && rate <= slowest && !nearTurn) {
            turns.push_back(i);
        }
    }
    std::vector<Extreme> others;
    for (const int i : turns) {
        if (std::abs(i - kTurnReachMins) > 5) {
            others.push_back({x->mins - kTurnReachMins + i, x->high,
                              static_cast<int>(std::lround(sign * at(i) * 1000))});
        }
    }
    return others;
}

// The note the check gave the typed tide in a box of the pair.
bool NotedAt(const ebbrane::TideState& s, ebbrane::TideBox box) {
    const ebbrane::PortCurve* curve = s.Curve.port.get();
    if (curve == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < curve->typed.size() && i < curve->notes.size(); ++i) {
        if (curve->typed[i].box == box) {
            return !curve->notes[i].time.empty() || !curve->notes[i].height.empty();
        }
    }
    return false;
}

ListedPortNotes MeasureListedPort(const ebbrane::StandardPort& port, int dayStep) {
    const ebbrane::StandardPorts& listed = ebbrane::StandardPorts::Listed();
    const ebbrane::HarmonicTide tide = listed.tideOf(port);
    ListedPortNotes r;
    r.name = port.name;
    const char* name = port.name.c_str();

    const auto firstDay = static_cast<std::int32_t>(DaysOf("2026-01-01"));
    const double start = firstDay * 1440.0;
    const int days = static_cast<int>(DaysOf("2027-01-01") - DaysOf("2026-01-01"));
    std::vector<Extreme> extremes;
    for (const ebbrane::PredictedTide& t :
         tide.tidesBetween(start - 1440, start + (days + 2) * 1440.0)) {
        extremes.push_back({t.at, t.high, static_cast<int>(std::lround(t.metres * 1000))});
    }
    for (std::size_t i = 1; i < extremes.size(); ++i) {
        const bool inYear = extremes[i].mins >= start && extremes[i].mins < start + days * 1440.0;
        r.notAlternating += inYear && extremes[i].high == extremes[i - 1].high ? 1 : 0;
    }

    std::shared_ptr<const ebbrane::PortCurve> keptPair;
    std::shared_ptr<const ebbrane::PortCurve> keptFollowing;
    std::optional<std::pair<ExtremeAt, ExtremeAt>> lastPair;
    for (int day = 0; day < days; day += dayStep) {
        for (int hour = day * 24; hour < day * 24 + 24; ++hour) {
            const std::optional<Window> w = WindowIn(extremes, start, firstDay, hour);
            if (!w || (lastPair && lastPair->first == w->hw && lastPair->second == w->lw)) {
                continue;
            }
            lastPair = std::pair(w->hw, w->lw);
            ++r.pairs;
            const ebbrane::TideNear near = tide.near(w->now);

            const Entries pair = TableEntries(*w, false);
            std::string refusal;
            const auto s = TypeWindow(name, *w, pair, w->date, keptPair, refusal);
            if (!s) {
                ++r.refused;
                r.pairRefusedTides += 2;
                r.followingRefusedTides += 2 + static_cast<long>(w->following.size());
                continue;
            }
            CountNotes(*s, *w, pair, r.pair);
            if (ebbrane::OwnCurve(s->Curve)) {
                const double first = std::min(w->hw->mins, w->lw->mins);
                const double last = std::max(w->hw->mins, w->lw->mins);
                for (double t = std::ceil(first); t <= last; t += 5) {
                    r.curveOff.push_back(static_cast<float>(
                        std::abs(ebbrane::PortCurveHeight(*s->Curve.port, t - w->midnight) -
                                 near.heightAt(t))));
                }
            }

            const Entries following = TableEntries(*w, true);
            if (const auto f = TypeWindow(name, *w, following, w->date, keptFollowing, refusal)) {
                CountNotes(*f, *w, following, r.following);
            } else {
                ++r.refused;
                r.followingRefusedTides += 2 + static_cast<long>(following.following.size());
            }

            for (const ebbrane::TideBox box :
                 {ebbrane::TideBox::HighWater, ebbrane::TideBox::LowWater}) {
                const bool high = box == ebbrane::TideBox::HighWater;
                const std::vector<Extreme> others =
                    OtherTurns(near, extremes, high ? w->hw : w->lw);
                r.tidesTurning += others.empty() ? 0 : 1;
                for (const Extreme& other : others) {
                    Entries typed = pair;
                    (high ? typed.hw : typed.lw) = TableEntry(other);
                    ++r.turnsTyped;
                    std::shared_ptr<const ebbrane::PortCurve> none;
                    const auto t = TypeWindow(name, *w, typed, w->date, none, refusal);
                    if (!t || NotedAt(*t, box)) {
                        ++r.turnsNoted;
                        if (r.turnExample.empty()) {
                            const ebbrane::TypedTide& right = high ? pair.hw : pair.lw;
                            const ebbrane::TypedTide& turn = high ? typed.hw : typed.lw;
                            r.turnExample = w->clock.substr(0, 5) + " UT on day " +
                                            std::to_string(w->date - firstDay + 1) + ": " +
                                            (high ? "HW " : "LW ") + turn.time + " " + turn.height +
                                            " for the prediction's " + right.time + " " +
                                            right.height + (t ? "" : " (refused)");
                        }
                    }
                }
            }
        }
    }
    return r;
}

} // namespace

std::vector<ListedPortNotes> MeasureListedPorts(unsigned threads, int dayStep) {
    const std::vector<ebbrane::StandardPort>& ports = ebbrane::StandardPorts::Listed().ports();
    std::vector<ListedPortNotes> results(ports.size());
    std::atomic<std::size_t> next{0};
    auto work = [&]() {
        for (std::size_t i = next++; i < ports.size(); i = next++) {
            results[i] = MeasureListedPort(ports[i], dayStep);
        }
    };
    std::vector<std::future<void>> running;
    for (unsigned t = 0; t < std::max(threads, 1U); ++t) {
        running.push_back(std::async(std::launch::async, work));
    }
    for (std::future<void>& r : running) {
        r.get();
    }
    return results;
}

} // namespace accuracy
