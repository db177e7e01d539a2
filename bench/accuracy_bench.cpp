// How near the curve comes to the tide itself. At Dover, Brest, Harwich and Portsmouth, at
// every whole hour of 2026 (UT), the next high and low water are typed as a tide table prints
// them, the curve is reckoned as the tide panel has it reckoned, and its ten hours are laid
// minute by minute against the tide predicted from the port's harmonic constants (TICON-4,
// see reference/make_reference.mjs). Then again with the table's following tides typed too.
// Then all of it again with the boat's date given, so that each port's curve is its own
// predicted tide drawn through the typed tides; and the typed tides' check against that
// prediction, on the table typed right and with the slips a sailor makes in typing it. Then
// that check over every listed port, each typing its own prediction as a table prints it, and
// on the official tables kept in the reference directory.
//
// accuracy_bench [--check] [REFERENCE_DIR]
// Prints markdown tables: figures and the goals they are held to. With --check it also exits
// 1 when a goal is missed, naming each on the standard error, so that a test can hold them;
// and it types the listed ports on one day in ten rather than five, for half the time.

#include "accuracy/listed_ports.h"
#include "accuracy/measure_port.h"
#include "accuracy/official.h"
#include "accuracy/table_report.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#ifndef EBBRANE_REFERENCE_DIR
#define EBBRANE_REFERENCE_DIR "bench/reference"
#endif

using namespace accuracy;

namespace {

// The ports measured, and the files their reference tides are kept in.
constexpr std::array<Port, 4> kPorts{{{"Dover", "dover.txt"},
                                      {"Brest", "brest.txt"},
                                      {"Harwich", "harwich.txt"},
                                      {"Portsmouth", "portsmouth.txt"}}};

// The official tables, each with its source and licence in its header.
constexpr std::array<const char*, 3> kOfficial{{"official_ukho_dover.txt",
                                                "official_rws_vlissingen.txt",
                                                "official_rws_hoek_van_holland.txt"}};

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
    Goal(std::cout, goal, measured, met);
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    bool checking = false;
    std::filesystem::path dir = EBBRANE_REFERENCE_DIR;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--check") {
            checking = true;
        } else {
            dir = argv[i];
        }
    }

    const int dayStep = checking ? kCheckedDayStep : kListedDayStep;

    // The ports side by side: each new port curve is worked out afresh, which takes the time.
    std::vector<std::future<PortResult>> measuring;
    for (const Port& port : kPorts) {
        measuring.push_back(std::async(std::launch::async, MeasurePort, std::cref(port), dir));
    }
    std::vector<PortResult> results;
    std::vector<ListedPortNotes> listed;
    std::vector<OfficialResult> official;
    try {
        for (std::future<PortResult>& port : measuring) {
            results.push_back(port.get());
        }
        listed = MeasureListedPorts(std::max(std::thread::hardware_concurrency(), 1U), dayStep);
        for (const char* file : kOfficial) {
            official.push_back(MeasureOfficial(dir / file));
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
    // The following tides reach only beyond the pair: before its first tide the curve can
    // only repeat the pair back to now, and between its tides it runs from one to the other
    // whatever follows. So they are held to the error beyond the pair. Portsmouth's double
    // high water is beyond the cosine rule, through more typed tides or fewer: there the
    // rule's figures are shown and its own curve is held to its goal below.
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Summary& pair = results[i].runs[kCosinePair];
        const Summary& following = results[i].runs[kCosineFollowing];
        const std::string measured = Metres(following.largestBeyondPair) + " m against " +
                                     Metres(pair.largestBeyondPair) + " m";
        if (std::string_view(kPorts[i].name) == "Portsmouth") {
            std::cout << "| Portsmouth: no goal for the cosine rule beyond the pair, its stand "
                         "being beyond the rule | "
                      << measured << " | – |\n";
            continue;
        }
        PrintGoal(std::string(kPorts[i].name) +
                      ": largest error beyond the pair, with the following tides below the "
                      "pair's",
                  measured, following.largestBeyondPair < pair.largestBeyondPair);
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

    std::cout << "\n## Reference\n\n| Port | Station | Series at its own high and low waters | "
                 "Raised onto the port's chart datum |\n"
              << "|---|---|---:|---:|\n";
    for (std::size_t i = 0; i < results.size(); ++i) {
        char check[32];
        std::snprintf(check, sizeof check, "within %.1f mm", results[i].extremeCheckMm);
        char raised[32];
        std::snprintf(raised, sizeof raised, "%+.3f m", results[i].raised);
        std::cout << "| " << kPorts[i].name << " | " << results[i].station << " | " << check
                  << " | " << raised << " |\n";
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

    PrintListedPorts(std::cout, listed, dayStep);
    PrintOfficial(std::cout, official);

    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", took.count());
    std::cout << "\nData: TICON-4 (Hart-Davis, Dettmering, Seitz 2025, CC BY 4.0) via the Neaps "
                 "tide database; heights above chart datum (LAT). "
              << results.size() << " ports, " << listed.size() << " listed ports and "
              << official.size() << " official tables in " << seconds << " s.\n";
    if (checking && !MissedGoals().empty()) {
        std::cerr << "accuracy_bench: " << MissedGoals().size() << " goals missed:\n";
        for (const std::string& goal : MissedGoals()) {
            std::cerr << "- " << goal << "\n";
        }
        return 1;
    }
    return 0;
}
