#include "accuracy/table_report.h"

#include "accuracy/error_tally.h"
#include "core/port_curve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <numeric>
#include <string>

namespace accuracy {

namespace {

// The ports the issue of the stands and double tides named, shown whatever their figures.
constexpr const char* kNamed[] = {"Weymouth",     "Bournemouth", "Swanage Pier",
                                  "Scheveningen", "Southampton", "Dover"};
// The worst ports shown besides.
constexpr std::size_t kWorstShown = 12;
// Goals: a table typed right draws a note on at most so many of its tides.
constexpr double kGoalAllPorts = 0.005;
constexpr double kGoalWorstPort = 0.02;
constexpr double kGoalOfficial = 0.02;
constexpr double kGoalCurveMetres = 0.05;

double Fraction(long part, long whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0;
}

std::string Share(long part, long whole) {
    if (whole <= 0) {
        return "–";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", Fraction(part, whole) * 100);
    return text;
}

std::string Figure(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::vector<std::string>& missed() {
    static std::vector<std::string> goals;
    return goals;
}

} // namespace

void Goal(std::ostream& out, const std::string& goal, const std::string& measured, bool met) {
    out << "| " << goal << " | " << measured << " | " << (met ? "yes" : "**no**") << " |\n";
    if (!met) {
        missed().push_back(goal + ": " + measured);
    }
}

const std::vector<std::string>& MissedGoals() {
    return missed();
}

namespace {

// The three ways a port's table is typed, as (noted, typed tides).
struct Counts {
    long noted = 0;
    long tides = 0;
};
// A refused pair's tides count as noted.
Counts PairCounts(const ListedPortNotes& p) {
    return {p.pair.tidesNoted + p.pairRefusedTides, p.pair.tides + p.pairRefusedTides};
}
Counts FollowingCounts(const ListedPortNotes& p) {
    return {p.following.tidesNoted + p.followingRefusedTides,
            p.following.tides + p.followingRefusedTides};
}
// The pair with each of its tides typed at every turn of it: the prediction's own once, the
// others in turn.
Counts TurnCounts(const ListedPortNotes& p) {
    const Counts pair = PairCounts(p);
    return {pair.noted + p.turnsNoted, pair.tides + p.turnsTyped};
}

double Worst(const std::vector<ListedPortNotes>& ports, Counts (*counts)(const ListedPortNotes&),
             std::string& where) {
    double worst = 0;
    for (const ListedPortNotes& p : ports) {
        const Counts c = counts(p);
        if (Fraction(c.noted, c.tides) >= worst) {
            worst = Fraction(c.noted, c.tides);
            where = p.name;
        }
    }
    return worst;
}

} // namespace

void PrintListedPorts(std::ostream& out, std::vector<ListedPortNotes>& ports, int dayStep) {
    out << "\n# The typed-table check at every listed port, 2026\n\n"
        << "Ebbrane's own prediction of each listed port (every high and low water from its "
           "harmonic constants) typed as a table prints it: HHMM in UT, metres to a tenth. One "
           "day in "
        << dayStep
        << " of 2026, each pair typed once, at the first whole hour it is the next, the boat's "
           "date given: alone (\"pair\") and with the Next tides after it (\"pair + "
           "following\"). Noted: of the typed tides, those with a note at their time or height "
           "box. \"Each turn\": the pair again with each other turn of its tides typed in turn "
           "in the prediction's place, where the tide turns more than once within "
        << Figure(kTurnWithinMetres, "%.1f")
        << " m of its top (or bottom), nearer it than the predicted tides either side and short "
           "of them: a double "
           "high or low water's other turn, or a stand's slowest (at most "
        << Figure(kStandMetresPerHour, "%.1f") << " m an hour, and at most "
        << Figure(kStandSharePerHour * 100, "%.1f")
        << " % of the larger rise or fall beside it an hour), found in the prediction minute by "
           "minute; a table prints any one of them. The tides of a pair the calculator refuses "
           "count as noted (\"refused\": their "
           "share of the typed tides).\n\n";

    const struct {
        const char* typed;
        Counts (*counts)(const ListedPortNotes&);
    } ways[] = {{"pair", PairCounts},
                {"pair + following", FollowingCounts},
                {"pair, each turn in turn", TurnCounts}};

    long pairs = 0;
    long refused = 0;
    long notAlternating = 0;
    for (const ListedPortNotes& p : ports) {
        pairs += p.pairs;
        refused += p.refused;
        notAlternating += p.notAlternating;
    }
    out << "| Typed | Ports | Typed tides | noted | refused | Ports over 2 % | Worst port |\n"
        << "|---|---:|---:|---:|---:|---:|---|\n";
    double overall[3] = {};
    double worst[3] = {};
    std::string worstAt[3];
    for (std::size_t k = 0; k < 3; ++k) {
        Counts all;
        long refusedTides = 0;
        long over = 0;
        for (const ListedPortNotes& p : ports) {
            const Counts c = ways[k].counts(p);
            refusedTides += k == 1 ? p.followingRefusedTides : p.pairRefusedTides;
            all.noted += c.noted;
            all.tides += c.tides;
            over += Fraction(c.noted, c.tides) > kGoalWorstPort ? 1 : 0;
        }
        overall[k] = Fraction(all.noted, all.tides);
        worst[k] = Worst(ports, ways[k].counts, worstAt[k]);
        out << "| " << ways[k].typed << " | " << ports.size() << " | " << all.tides << " | "
            << Share(all.noted, all.tides) << " | " << Share(refusedTides, all.tides) << " | "
            << over << " | " << worstAt[k] << ", " << Figure(worst[k] * 100, "%.1f %%") << " |\n";
    }
    out << "\n"
        << pairs << " pairs typed, " << refused
        << " of them refused with or without the Next tides; " << notAlternating
        << " predicted high or low waters of 2026 follow one of their kind.\n";

    // The worst ports by any way of typing, and the named ones.
    std::vector<const ListedPortNotes*> shown;
    for (const ListedPortNotes& p : ports) {
        shown.push_back(&p);
    }
    auto worstOf = [&](const ListedPortNotes* p) {
        double w = 0;
        for (const auto& way : ways) {
            const Counts c = way.counts(*p);
            w = std::max(w, Fraction(c.noted, c.tides));
        }
        return w;
    };
    std::stable_sort(shown.begin(), shown.end(),
                     [&](const auto* a, const auto* b) { return worstOf(a) > worstOf(b); });
    shown.resize(std::min(shown.size(), kWorstShown));
    for (const char* name : kNamed) {
        for (const ListedPortNotes& p : ports) {
            if (p.name == name && std::find(shown.begin(), shown.end(), &p) == shown.end()) {
                shown.push_back(&p);
            }
        }
    }
    out << "\n## The worst ports, and the ones named\n\n"
        << "| Port | Pairs | Refused | pair noted | pair + following noted | Tides turning "
           "again | Other turns typed | noted | Each turn: noted | Not alternating |\n"
        << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const ListedPortNotes* p : shown) {
        const Counts t = TurnCounts(*p);
        out << "| " << p->name << " | " << p->pairs << " | " << p->refused << " | "
            << Share(PairCounts(*p).noted, PairCounts(*p).tides) << " | "
            << Share(FollowingCounts(*p).noted, FollowingCounts(*p).tides) << " | "
            << p->tidesTurning << " | " << p->turnsTyped << " | "
            << Share(p->turnsNoted, p->turnsTyped) << " | " << Share(t.noted, t.tides) << " | "
            << p->notAlternating << " |\n";
    }

    std::vector<float> curveOff;
    for (ListedPortNotes& p : ports) {
        curveOff.insert(curveOff.end(), p.curveOff.begin(), p.curveOff.end());
        std::vector<float>().swap(p.curveOff);
    }
    const double curve95 = Percentile(curveOff, 0.95);
    const double curveLargest = Largest(curveOff);

    out << "\n## Goals\n\n| Goal | Measured | Met |\n|---|---|---|\n";
    for (std::size_t k = 0; k < 3; ++k) {
        Goal(out,
             std::string("A table typed right, ") + ways[k].typed +
                 ": a note on ≤ 0.5 % of tides, all listed ports",
             Figure(overall[k] * 100, "%.2f %%"), overall[k] <= kGoalAllPorts);
        Goal(out,
             std::string("A table typed right, ") + ways[k].typed +
                 ": a note on ≤ 2 % of tides at the worst port",
             worstAt[k] + ", " + Figure(worst[k] * 100, "%.1f %%"), worst[k] <= kGoalWorstPort);
    }
    Goal(out,
         "The port's own curve within 0.05 m of the prediction between the pair's typed tides, "
         "95 % (every 5 min, all ports)",
         Figure(curve95, "%.3f m") + " (largest " + Figure(curveLargest, "%.2f m") + ")",
         curve95 <= kGoalCurveMetres);

    out << "\n## Examples\n\n";
    for (const ListedPortNotes* p : shown) {
        for (const std::string& example : p->pair.examples) {
            out << "- " << p->name << ", typed right (pair): " << example << "\n";
            break;
        }
        if (!p->turnExample.empty()) {
            out << "- " << p->name << ", another turn typed: " << p->turnExample << "\n";
        }
    }
}

void PrintOfficial(std::ostream& out, std::vector<OfficialResult>& tables) {
    out << "\n# Official tables\n\n"
        << "Published predictions of high and low water against Ebbrane's prediction of the "
           "port: each official tide and the predicted one of its kind nearest it (within 3 h), "
           "the prediction's less the official (minutes; metres above chart datum). Then the "
           "official table typed as it is (HHMM in UT, metres to a tenth), each pair at the "
           "first whole hour it is the next, alone and with the Next tides after it, the "
           "boat's date given; noted: of the typed tides, those with a note, or in a pair the "
           "calculator refused.\n\n"
        << "| Port | Tides | Matched | Time mean | Time 95 % | Time largest | Height mean | "
           "Height 95 % | Height largest | Pairs | Refused | pair noted | pair + following "
           "noted |\n"
        << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (OfficialResult& r : tables) {
        const auto tides = static_cast<long>(r.table.extremes.size());
        if (!r.listed) {
            out << "| " << r.table.port << " | " << tides
                << " | not a listed port | | | | | | | | | | |\n";
            continue;
        }
        auto mean = [](const std::vector<float>& v) {
            return v.empty()
                       ? 0.0
                       : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
        };
        auto magnitudes = [](const std::vector<float>& v) {
            std::vector<float> m;
            for (const float x : v) {
                m.push_back(std::abs(x));
            }
            return m;
        };
        std::vector<float> minutes = magnitudes(r.minutes);
        std::vector<float> metres = magnitudes(r.metres);
        out << "| " << r.table.port << " | " << tides << " | " << r.matched << " | "
            << Figure(mean(r.minutes), "%+.1f min") << " | "
            << Figure(Percentile(minutes, 0.95), "%.1f min") << " | "
            << Figure(Largest(minutes), "%.1f min") << " | " << Figure(mean(r.metres), "%+.2f m")
            << " | " << Figure(Percentile(metres, 0.95), "%.2f m") << " | "
            << Figure(Largest(metres), "%.2f m") << " | " << r.pairs << " | " << r.refused << " | "
            << Share(r.pair.tidesNoted + r.pairRefusedTides, r.pair.tides + r.pairRefusedTides)
            << " | "
            << Share(r.following.tidesNoted + r.followingRefusedTides,
                     r.following.tides + r.followingRefusedTides)
            << " |\n";
    }

    out << "\nEach official tide against what the check compares a typed time with: every "
           "turn of its predicted tide the tables may print and the stretch between (nought "
           "within), the prediction's less the official, minutes; high and low waters apart. "
           "Then each official high (low) water typed an hour late and an hour early with the "
           "tide after it typed right: caught, those whose time the check notes.\n\n"
        << "| Port | HW beyond turns mean | HW 95 % | HW largest | LW beyond turns mean | LW 95 % "
           "| LW largest | HW an hour late caught | HW an hour early caught | LW an hour late "
           "caught | LW an hour early caught |\n"
        << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (OfficialResult& r : tables) {
        if (!r.listed) {
            continue;
        }
        out << "| " << r.table.port;
        for (std::vector<float>* beyond : {&r.highBeyondTurns, &r.lowBeyondTurns}) {
            const double sum = std::accumulate(beyond->begin(), beyond->end(), 0.0);
            std::vector<float> size;
            for (const float x : *beyond) {
                size.push_back(std::abs(x));
            }
            out << " | "
                << Figure(beyond->empty() ? 0.0 : sum / static_cast<double>(beyond->size()),
                          "%+.1f min")
                << " | " << Figure(Percentile(size, 0.95), "%.1f min") << " | "
                << Figure(Largest(size), "%.1f min");
        }
        for (const OfficialResult::SlipCaught& slip : r.slips) {
            out << " | " << Share(slip.caught, slip.made);
        }
        out << " |\n";
    }

    out << "\n## Goals\n\n| Goal | Measured | Met |\n|---|---|---|\n";
    for (const OfficialResult& r : tables) {
        if (!r.listed) {
            continue;
        }
        for (const bool withFollowing : {false, true}) {
            const NoteTally& way = withFollowing ? r.following : r.pair;
            const long refused = withFollowing ? r.followingRefusedTides : r.pairRefusedTides;
            const long noted = way.tidesNoted + refused;
            const long tides = way.tides + refused;
            Goal(out,
                 r.table.port + ", official table typed as it is, " +
                     (withFollowing ? "pair + following" : "pair") + ": a note on ≤ 2 % of tides",
                 Share(noted, tides), Fraction(noted, tides) <= kGoalOfficial);
        }
    }

    out << "\n## Sources\n\n";
    for (const OfficialResult& r : tables) {
        out << "- " << r.table.port << ": " << r.table.source << " Licence: " << r.table.licence
            << " Chart datum: " << r.table.datum << " m added to the published heights.";
        if (r.table.doubleLows > 0) {
            out << " " << r.table.doubleLows << " double low waters given as two: the lower typed.";
        }
        out << "\n";
    }
    out << "\n## Examples\n\n";
    for (const OfficialResult& r : tables) {
        for (const std::string& example : r.pair.examples) {
            out << "- " << r.table.port << ", official table (pair): " << example << "\n";
        }
    }
}

} // namespace accuracy
