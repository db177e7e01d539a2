#include "core/harmonic_tide.h"
#include "core/standard_ports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ebbrane {
namespace {

// What @neaps/tide-predictor gives at a port through 2026 (tests/core/data).
struct Reference {
    std::vector<PredictedTide> tides;
    std::vector<std::pair<UnixMinutes, double>> heights;
};

UnixMinutes minutesOf(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    return static_cast<double>(
        sys_days{std::chrono::year{year} / month / day}.time_since_epoch().count() * 1440);
}

const UnixMinutes k2026 = minutesOf(2026, 1, 1);

std::map<std::string, Reference> readReference() {
    std::ifstream file(EBBRANE_TEST_DATA_DIR "/harmonic_reference.txt");
    std::map<std::string, Reference> ports;
    Reference* port = nullptr;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "port") {
            std::string name;
            in >> name;
            port = &ports[name];
        } else if (kind == "e") {
            std::string stamp;
            char highLow = 0;
            double mm = 0;
            in >> stamp >> highLow >> mm;
            const UnixMinutes day = minutesOf(std::stoi(stamp.substr(0, 4)),
                                              static_cast<unsigned>(std::stoi(stamp.substr(5, 2))),
                                              static_cast<unsigned>(std::stoi(stamp.substr(8, 2))));
            const double mins = std::stoi(stamp.substr(11, 2)) * 60 +
                                std::stoi(stamp.substr(14, 2)) +
                                std::stoi(stamp.substr(17, 2)) / 60.0;
            port->tides.push_back({day + mins, mm / 1000, highLow == 'H'});
        } else if (kind == "h") {
            double mins = 0;
            double mm = 0;
            in >> mins >> mm;
            port->heights.emplace_back(k2026 + mins, mm / 1000);
        }
    }
    return ports;
}

TEST(StandardPorts, ReadsEveryPortEbbraneCarries) {
    std::string why;
    const auto read = StandardPorts::Read(StandardPortsText(), &why);
    ASSERT_TRUE(read) << why;
    EXPECT_GT(read->ports().size(), 140U);
    const StandardPort* dover = read->find("  dOVER ");
    ASSERT_NE(dover, nullptr);
    EXPECT_EQ(dover->name, "Dover");
    EXPECT_EQ(dover->country, "GB");
    EXPECT_EQ(read->find("Quenlow Harbour"), nullptr);
    // Each name is its gauge's: Brighton's is on Brighton's shore, not Teignmouth's.
    const StandardPort* brighton = read->find("Brighton");
    ASSERT_NE(brighton, nullptr);
    EXPECT_NEAR(brighton->latitude, 50.81, 0.01);
    EXPECT_NEAR(brighton->longitude, -0.10, 0.01);
    EXPECT_NE(read->find("IJmuiden Buitenhaven"), nullptr);
    EXPECT_EQ(StandardPorts::Listed().ports().size(), read->ports().size());
}

TEST(StandardPorts, RefusesATextItCannotRead) {
    std::string why;
    EXPECT_FALSE(StandardPorts::Read("constituent M2 28.98 2 0 0 0 0 0 0 Q9:1:1\n", &why));
    EXPECT_EQ(why, "line 1: a constituent that cannot be read");
    EXPECT_FALSE(StandardPorts::Read("port Dover|GB|51|1|3.7|X9 1 2\n", &why));
    EXPECT_FALSE(StandardPorts::Read("harbour Dover\n", &why));
    EXPECT_EQ(why, "line 1: neither a constituent nor a port");
}

// The heights within a centimetre and the high and low waters within a minute and a
// centimetre, every one of them through a year, at a port of each kind of tide: Dover's quick
// flood, Brest's plain semidiurnal tide, Portsmouth's long stand.
TEST(HarmonicTide, PredictsAsTheReferenceDoesThroughAYear) {
    const auto reference = readReference();
    ASSERT_EQ(reference.size(), 3U);
    const StandardPorts& listed = StandardPorts::Listed();
    for (const auto& [name, want] : reference) {
        SCOPED_TRACE(name);
        const StandardPort* port = listed.find(name);
        ASSERT_NE(port, nullptr);
        const HarmonicTide tide = listed.tideOf(*port);
        double worstHeight = 0;
        for (const auto& [at, metres] : want.heights) {
            worstHeight = std::max(worstHeight, std::abs(tide.heightAt(at) - metres));
        }
        EXPECT_LT(worstHeight, 0.01);

        const auto got = tide.tidesBetween(k2026, minutesOf(2027, 1, 1));
        ASSERT_EQ(got.size(), want.tides.size());
        double worstMins = 0;
        double worstMetres = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].high, want.tides[i].high) << i;
            worstMins = std::max(worstMins, std::abs(got[i].at - want.tides[i].at));
            worstMetres = std::max(worstMetres, std::abs(got[i].metres - want.tides[i].metres));
        }
        EXPECT_LT(worstMins, 1.0);
        EXPECT_LT(worstMetres, 0.01);
    }
}

// A search whose days begin at the very minute of a tide finds it: near midnight of a
// search day, each day's corrections may put the turn on the other's side.
TEST(HarmonicTide, FindsATideOnTheMidnightOfASearchDay) {
    const auto reference = readReference();
    const StandardPorts& listed = StandardPorts::Listed();
    const HarmonicTide tide = listed.tideOf(*listed.find("Dover"));
    const UnixMinutes march = minutesOf(2026, 3, 1);
    const UnixMinutes april = minutesOf(2026, 4, 1);
    int searched = 0;
    for (const PredictedTide& want : reference.at("Dover").tides) {
        if (want.at < march || want.at >= april) {
            continue;
        }
        const double from = std::round(want.at) - 2 * 1440;
        const auto got = tide.tidesBetween(from, want.at + 4 * 1440);
        const bool found = std::any_of(got.begin(), got.end(), [&](const PredictedTide& t) {
            return t.high == want.high && std::abs(t.at - want.at) < 1;
        });
        EXPECT_TRUE(found) << "the tide at minute " << want.at - march << " of March";
        ++searched;
    }
    EXPECT_GT(searched, 100);
}

// High and low water come in turn at every port, a double tide or a stand one tide whose
// turns lie around it: at Southampton on 8 January 2026 the young flood's stand of a few
// millimetres at 10:00 is part of the low water at 07:29, no low water of its own.
TEST(HarmonicTide, GathersEachDoubleTideOrStandIntoOneTideHighAndLowInTurn) {
    const StandardPorts& listed = StandardPorts::Listed();
    const UnixMinutes from = minutesOf(2026, 1, 1);
    const UnixMinutes to = minutesOf(2026, 1, 9);
    for (const StandardPort& port : listed.ports()) {
        SCOPED_TRACE(port.name);
        const auto tides = listed.tideOf(port).tidesBetween(from, to);
        ASSERT_GT(tides.size(), 10U);
        for (std::size_t i = 0; i < tides.size(); ++i) {
            const PredictedTide& t = tides[i];
            ASSERT_TRUE(t.firstTurn <= t.at && t.at <= t.lastTurn) << i;
            ASSERT_TRUE(t.lowestMetres <= t.metres && t.metres <= t.highestMetres) << i;
            ASSERT_LE(t.lastTurn - t.firstTurn, 5 * 60) << i;
            if (i > 0) {
                ASSERT_NE(t.high, tides[i - 1].high) << i;
                ASSERT_GT(t.firstTurn, tides[i - 1].lastTurn) << i;
            }
        }
    }
    const HarmonicTide southampton = listed.tideOf(*listed.find("Southampton"));
    const UnixMinutes day = minutesOf(2026, 1, 8);
    const auto tides = southampton.tidesBetween(day + 6 * 60, day + 17 * 60);
    ASSERT_EQ(tides.size(), 2U);
    EXPECT_FALSE(tides[0].high);
    EXPECT_NEAR(tides[0].at - day, 7 * 60 + 29, 1);
    EXPECT_TRUE(tides[1].high);
    EXPECT_NEAR(tides[1].at - day, 16 * 60 + 7, 1);
}

// A stand or double tide is no longer than a stand lasts: a neap's slight low water between
// two high waters hours apart is a tide of its own, as the tables print it, not the dip of one
// high water lasting from morning to night.
TEST(HarmonicTide, KeepsASlightTideBetweenTurnsHoursApart) {
    struct Case {
        const char* port;
        UnixMinutes day;
        std::pair<int, int> hours;               // asked for, from the day's midnight
        std::vector<std::pair<bool, int>> tides; // high, and UT minutes after the day's midnight
    };
    const Case cases[] = {
        // 11 January 2026: no longer a stand from 05:45 to 21:01 but a low water at 08:37.
        {"Swanage Pier",
         minutesOf(2026, 1, 11),
         {4, 22},
         {{true, 5 * 60 + 45}, {false, 8 * 60 + 37}, {true, 13 * 60 + 51}, {false, 21 * 60 + 1}}},
        // 20 July 2026: the evening's high water and the next morning's lie nine hours apart,
        // a low water of 0.39 m between them.
        {"Port Ellen Islay",
         minutesOf(2026, 7, 20),
         {18, 32},
         {{true, 21 * 60 + 21}, {false, 26 * 60 + 50}, {true, 30 * 60 + 29}}},
    };
    const StandardPorts& listed = StandardPorts::Listed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        const UnixMinutes day = c.day;
        const auto got = listed.tideOf(*listed.find(c.port))
                             .tidesBetween(day + c.hours.first * 60, day + c.hours.second * 60);
        ASSERT_EQ(got.size(), c.tides.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].high, c.tides[i].first) << i;
            EXPECT_NEAR(got[i].at - day, c.tides[i].second, 1) << i;
            EXPECT_LE(got[i].lastTurn - got[i].firstTurn, 5 * 60) << i;
        }
    }
}

// The tides of a day are the same whether the day is asked for alone or within a month: the
// typed table is checked against a few days of prediction, and a table made for the month
// must print the same tides.
TEST(HarmonicTide, GathersTheSameTidesWhateverTheSpanAskedFor) {
    const StandardPorts& listed = StandardPorts::Listed();
    const UnixMinutes from = minutesOf(2026, 1, 1);
    const UnixMinutes to = minutesOf(2026, 2, 1);
    for (const char* name : {"Swanage Pier", "Bournemouth", "Weymouth", "Port Ellen Islay"}) {
        SCOPED_TRACE(name);
        const HarmonicTide tide = listed.tideOf(*listed.find(name));
        const auto month = tide.tidesBetween(from, to);
        std::vector<PredictedTide> days;
        for (UnixMinutes day = from; day < to; day += 1440) {
            const auto one = tide.tidesBetween(day, day + 1440);
            days.insert(days.end(), one.begin(), one.end());
        }
        ASSERT_EQ(days.size(), month.size());
        for (std::size_t i = 0; i < month.size(); ++i) {
            EXPECT_EQ(days[i].high, month[i].high) << i;
            EXPECT_NEAR(days[i].at, month[i].at, 0.5) << i;
            EXPECT_NEAR(days[i].firstTurn, month[i].firstTurn, 0.5) << i;
            EXPECT_NEAR(days[i].lastTurn, month[i].lastTurn, 0.5) << i;
        }
    }
}

TEST(HarmonicTide, FindsNoTidesInAnEmptySpan) {
    const StandardPorts& listed = StandardPorts::Listed();
    const HarmonicTide tide = listed.tideOf(*listed.find("Dover"));
    EXPECT_TRUE(tide.tidesBetween(k2026, k2026).empty());
    EXPECT_TRUE(tide.tidesBetween(k2026, k2026 - 60).empty());
}

} // namespace
} // namespace ebbrane
