#include "core/harmonic_tide.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

// The turns of the tide gathered into the high and low waters a table prints: a double high or
// low water, or a stand, one tide.

namespace ebbrane {
namespace {

// A stand or double tide is gathered whole from this far beyond the span asked for.
constexpr double kGatherMins = 720;
// A stand or double tide lasts no longer than this from its first turn to its last: turns
// further apart are tides of their own, unless their rise or fall is under a tenth of a metre,
// less than a table can print.
constexpr double kLongestGatheredMins = 300;
constexpr double kSlightestTideMetres = 0.1;

// A tide gathered from turns first to last of the list, its highest (lowest) turn at top.
struct Gathered {
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t top = 0;
};

} // namespace

std::vector<PredictedTide> HarmonicTide::tidesBetween(UnixMinutes from, UnixMinutes to) const {
    std::vector<PredictedTide> tides;
    if (!(to > from)) {
        return tides;
    }
    std::vector<Slack> slacks;
    const std::vector<PredictedTide> turns =
        searchBetween(from - kGatherMins, to + kGatherMins, &slacks);
    std::vector<Gathered> gathered;
    gathered.reserve(turns.size());
    for (std::size_t i = 0; i < turns.size(); ++i) {
        gathered.push_back({i, i, i});
    }
    auto rangeAfter = [&](std::size_t i) {
        return std::abs(turns[gathered[i + 1].top].metres - turns[gathered[i].top].metres);
    };
    // Where a bump's turns join: the tide beside them nearer their height, unless that would
    // stretch it further than a stand or double tide lasts. A bump too slight for a table to
    // print is no tide even then, nor a turn of one.
    struct Side {
        std::size_t into;
        bool turns; // its turns become the tide's
    };
    auto sideFor = [&](std::size_t a) -> std::optional<Side> {
        const std::size_t b = a + 1;
        const bool hasBefore = a > 0;
        const bool hasAfter = b + 1 < gathered.size();
        if (!hasBefore && !hasAfter) {
            return std::nullopt;
        }
        const bool intoBefore = hasBefore && (!hasAfter || rangeAfter(a - 1) < rangeAfter(b));
        const std::size_t into = intoBefore ? a - 1 : b + 1;
        const double span = turns[std::max(gathered[into].last, gathered[b].last)].at -
                            turns[std::min(gathered[into].first, gathered[a].first)].at;
        if (span <= kLongestGatheredMins) {
            return Side{into, true};
        }
        if (rangeAfter(a) < kSlightestTideMetres) {
            return Side{into, false};
        }
        return std::nullopt;
    };
    // The slightest rise or fall goes first, again and again, while any is a bump: under
    // kStandMetres and under half the rise or fall beside it. Its two turns join the tide
    // beside them nearer their height, so that high and low still come in turn. Where the
    // whole tide is slight, a neap at a port of little range, it is still a tide; and so is
    // one whose turns lie too far apart to be one stand, a neap's slight low water between
    // two high waters hours apart.
    while (gathered.size() > 1) {
        std::optional<std::size_t> least;
        std::optional<Side> leastInto;
        for (std::size_t i = 0; i + 1 < gathered.size(); ++i) {
            const double range = rangeAfter(i);
            const double before = i > 0 ? rangeAfter(i - 1) : 0;
            const double after = i + 2 < gathered.size() ? rangeAfter(i + 1) : 0;
            if (range < kStandMetres && range < std::max(before, after) / 2 &&
                (!least || range < rangeAfter(*least))) {
                if (const auto into = sideFor(i)) {
                    least = i;
                    leastInto = into;
                }
            }
        }
        if (!least) {
            break;
        }
        const std::size_t a = *least;
        const std::size_t b = a + 1;
        Gathered& into = gathered[leastInto->into];
        const Gathered& like = leastInto->into < a ? gathered[b] : gathered[a];
        const PredictedTide& top = turns[into.top];
        if (leastInto->turns) {
            if (top.high == (turns[like.top].metres > top.metres)) {
                into.top = like.top;
            }
            into.first = std::min(into.first, gathered[a].first);
            into.last = std::max(into.last, gathered[b].last);
        } else {
            // Where the tide stands, though not a turn of the tide.
            for (std::size_t i = gathered[a].first; i <= gathered[b].last; ++i) {
                slacks.push_back({turns[i].at, turns[i].metres, 0});
            }
        }
        gathered.erase(gathered.begin() + static_cast<std::ptrdiff_t>(a),
                       gathered.begin() + static_cast<std::ptrdiff_t>(b) + 1);
    }
    std::sort(slacks.begin(), slacks.end(),
              [](const Slack& a, const Slack& b) { return a.at < b.at; });
    for (std::size_t k = 0; k < gathered.size(); ++k) {
        const Gathered& g = gathered[k];
        PredictedTide tide = turns[g.top];
        if (tide.at < from || tide.at >= to) {
            continue;
        }
        // Its turns the tables may print: of its kind, near enough its top. The Admiralty's
        // tables print Southampton's first high water, others the higher: both are turns of it.
        for (std::size_t i = g.first; i <= g.last; ++i) {
            const PredictedTide& turn = turns[i];
            if (turn.high == tide.high && std::abs(turn.metres - tide.metres) <= kStandMetres) {
                tide.firstTurn = std::min(tide.firstTurn, turn.at);
                tide.lastTurn = std::max(tide.lastTurn, turn.at);
                tide.lowestMetres = std::min(tide.lowestMetres, turn.metres);
                tide.highestMetres = std::max(tide.highestMetres, turn.metres);
            }
        }
        // And where it stands without turning, short of the tides beside it and nearer its
        // height than theirs, as long as a stand lasts.
        double range = 0;
        for (const std::size_t beside : {k - 1, k + 1}) {
            if (beside < gathered.size()) {
                range = std::max(range, std::abs(turns[gathered[beside].top].metres - tide.metres));
            }
        }
        const double slowest = std::min(kStandMetresPerHour, kStandSharePerHour * range);
        const double before = k > 0 ? turns[gathered[k - 1].last].at : from - kGatherMins;
        const double after =
            k + 1 < gathered.size() ? turns[gathered[k + 1].first].at : to + kGatherMins;
        const auto first =
            std::lower_bound(slacks.begin(), slacks.end(), tide.at - kLongestGatheredMins,
                             [](const Slack& slack, double at) { return slack.at < at; });
        for (auto slack = first;
             slack != slacks.end() && slack->at <= tide.at + kLongestGatheredMins; ++slack) {
            const std::size_t beside = slack->at < tide.at ? k - 1 : k + 1;
            const double besideMetres =
                beside < gathered.size() ? turns[gathered[beside].top].metres : slack->metres;
            if (slack->at > before && slack->at < after && slack->metresPerHour <= slowest &&
                std::abs(slack->metres - tide.metres) <= kStandMetres &&
                std::abs(slack->metres - tide.metres) < std::abs(slack->metres - besideMetres) &&
                std::max(tide.lastTurn, slack->at) - std::min(tide.firstTurn, slack->at) <=
                    kLongestGatheredMins) {
                tide.firstTurn = std::min(tide.firstTurn, slack->at);
                tide.lastTurn = std::max(tide.lastTurn, slack->at);
                tide.lowestMetres = std::min(tide.lowestMetres, slack->metres);
                tide.highestMetres = std::max(tide.highestMetres, slack->metres);
            }
        }
        tides.push_back(tide);
    }
    return tides;
}

} // namespace ebbrane
