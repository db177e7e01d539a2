#include "accuracy/windows.h"

#include "core/following_tides.h"
#include "core/tide_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace accuracy {

namespace {

// Tides typed after the pair at most: the rest of the two days a table page shows.
constexpr std::size_t kMostTyped = 6;

// The hour's window and the next high and the next low water after it; none where the list
// holds no more of one of them.
std::optional<Window> PairAfter(const std::vector<Extreme>& extremes, double start,
                                std::int32_t firstDay, int hour) {
    Window w;
    w.now = start + hour * 60.0;
    w.midnight = start + (hour / 24) * 1440.0;
    w.date = firstDay + hour / 24;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:00:00", hour % 24);
    w.clock = clock;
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
        return std::nullopt;
    }
    w.pairEnd = std::max(w.hw->mins, w.lw->mins) - w.now;
    return w;
}

} // namespace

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

Window WindowAt(const Reference& ref, const char* port, double yearStart, std::int32_t firstDay,
                int hour) {
    const std::vector<Extreme>& extremes = ref.extremes();
    auto endsTooSoon = [port]() {
        return std::runtime_error(std::string(port) + ": the reference ends too soon");
    };
    std::optional<Window> pair = PairAfter(extremes, yearStart, firstDay, hour);
    if (!pair) {
        throw endsTooSoon();
    }
    Window& w = *pair;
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

std::optional<Window> WindowIn(const std::vector<Extreme>& extremes, double start,
                               std::int32_t firstDay, int hour) {
    std::optional<Window> w = PairAfter(extremes, start, firstDay, hour);
    if (!w) {
        return std::nullopt;
    }
    for (auto before = std::max(w->hw, w->lw), next = std::next(before);
         next != extremes.end() && next->high != before->high &&
         next->mins < w->now + ebbrane::kCurveMinutes && w->following.size() < kMostTyped;
         before = next++) {
        w->following.push_back(next);
    }
    return w;
}

Entries TableEntries(const Window& w, bool withFollowing) {
    Entries e{TableEntry(*w.hw), TableEntry(*w.lw), withFollowing, {}};
    if (withFollowing) {
        for (const ExtremeAt& next : w.following) {
            e.following.push_back(TableEntry(*next));
        }
    }
    return e;
}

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
    // The window's tick has read the boat's date before the calculator is pressed.
    s.BoatDate = date;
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
    s.Curve.port = std::move(kept);
    ebbrane::ReckonCurve(s, w.clock);
    kept = s.Curve.port;
    if (!s.Curve.drawn) {
        refusal = "no curve at " + w.clock;
        return std::nullopt;
    }
    return s;
}

} // namespace accuracy
