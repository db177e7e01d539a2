#include "accuracy/official.h"

#include "accuracy/windows.h"
#include "core/harmonic_tide.h"
#include "core/standard_ports.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace accuracy {

namespace {

// Minutes east of UT from +HHMM or -HHMM.
int ZoneMins(const std::string& zone) {
    int hhmm = 0;
    char sign = 0;
    if (std::sscanf(zone.c_str(), " %c%d", &sign, &hhmm) != 2 || (sign != '+' && sign != '-')) {
        throw std::runtime_error("not a zone: " + zone);
    }
    return (sign == '-' ? -1 : 1) * (hhmm / 100 * 60 + hhmm % 100);
}

// Minutes after 1970-01-01 00:00 of a date written YYYYMMDD and a time HHMM.
double MinutesOf(const std::string& yyyymmdd, const std::string& hhmm) {
    const std::string date =
        yyyymmdd.substr(0, 4) + "-" + yyyymmdd.substr(4, 2) + "-" + yyyymmdd.substr(6, 2);
    return static_cast<double>(DaysOf(date)) * 1440 + std::stoi(hhmm.substr(0, 2)) * 60 +
           std::stoi(hhmm.substr(2, 2));
}

} // namespace

OfficialTable ReadOfficial(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    OfficialTable t;
    std::map<std::string, std::string> header;
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(path.string() + ":" + std::to_string(lineNo) + ": " + why);
    };
    // A Format 13 day's date, from the line before its tides.
    std::string day;
    // Rijkswaterstaat's first low water of a double one, till its second is read.
    Extreme firstLow;
    bool lowPending = false;
    double zone = 0;
    double toMillimetres = 1000;
    double datumMm = 0;
    bool headerRead = false;
    auto push = [&](double localMins, bool high, double value) {
        t.extremes.push_back({localMins - zone, high,
                              static_cast<int>(std::lround(value * toMillimetres + datumMm))});
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.rfind("# ", 0) == 0) {
            const auto colon = line.find(": ");
            if (colon != std::string::npos) {
                header[line.substr(2, colon - 2)] = line.substr(colon + 2);
            }
            continue;
        }
        if (!headerRead) {
            for (const char* key : {"port", "source", "licence", "zone", "unit", "chart datum"}) {
                if (header.count(key) == 0) {
                    fail(std::string("no ") + key + " in the header");
                }
            }
            t.port = header["port"];
            t.source = header["source"];
            t.licence = header["licence"];
            t.datum = header["chart datum"];
            zone = ZoneMins(header["zone"]);
            toMillimetres = header["unit"] == "cm" ? 10 : header["unit"] == "m" ? 1000 : 0;
            if (toMillimetres == 0) {
                fail("unit neither m nor cm");
            }
            datumMm = std::stod(t.datum) * 1000;
            headerRead = true;
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '"') {
            // Format 13's first line: "port number","PORT",lat,lon,YYYYMMDD,interval,zone
            std::istringstream fields(line);
            std::string field;
            for (int i = 0; i < 5 && std::getline(fields, field, ','); ++i) {
                day = field;
            }
            continue;
        }
        if (line.find(",H,") != std::string::npos || line.find(",L,") != std::string::npos) {
            // Format 13's second line: HHMM,H or L,metres, up to four times over.
            if (day.size() != 8) {
                fail("tides before their day");
            }
            std::istringstream fields(line);
            std::string time;
            std::string event;
            std::string height;
            while (std::getline(fields, time, ',') && std::getline(fields, event, ',') &&
                   std::getline(fields, height, ',')) {
                push(MinutesOf(day, time), event == "H", std::stod(height));
            }
            continue;
        }
        // A DIA value: YYYYMMDD;HHMM;code/0;value: with code 1 high water, 2 low water, and
        // for a double low water 3 its first, 4 the high between, 5 its second.
        char date[9] = {};
        char time[5] = {};
        int code = 0;
        int quality = 0;
        int value = 0;
        if (std::sscanf(line.c_str(), "%8[0-9];%4[0-9];%d/%d;%d:", date, time, &code, &quality,
                        &value) == 5) {
            const double at = MinutesOf(date, time);
            switch (code) {
            case 1:
                push(at, true, value);
                break;
            case 2:
                push(at, false, value);
                break;
            case 3:
                firstLow = Extreme{at, false, value};
                lowPending = true;
                break;
            case 4:
                break;
            case 5:
                if (!lowPending) {
                    fail("a double low water's second without its first");
                }
                if (firstLow.mm <= value) {
                    push(firstLow.mins, false, firstLow.mm);
                } else {
                    push(at, false, value);
                }
                ++t.doubleLows;
                lowPending = false;
                break;
            default:
                fail("unknown tide code " + std::to_string(code));
            }
            continue;
        }
        // Anything else is the publisher's own header, kept as it came.
    }
    if (t.extremes.empty()) {
        throw std::runtime_error(path.string() + ": no tides");
    }
    std::sort(t.extremes.begin(), t.extremes.end(),
              [](const Extreme& a, const Extreme& b) { return a.mins < b.mins; });
    return t;
}

OfficialResult MeasureOfficial(const std::filesystem::path& path) {
    OfficialResult r;
    r.table = ReadOfficial(path);
    const std::vector<Extreme>& official = r.table.extremes;
    const ebbrane::StandardPorts& listed = ebbrane::StandardPorts::Listed();
    const ebbrane::StandardPort* port = listed.find(r.table.port);
    if (port == nullptr) {
        return r;
    }
    r.listed = true;
    const ebbrane::HarmonicTide tide = listed.tideOf(*port);

    const std::vector<ebbrane::PredictedTide> predicted =
        tide.tidesBetween(official.front().mins - 720, official.back().mins + 720);
    for (const Extreme& x : official) {
        const ebbrane::PredictedTide* nearest = nullptr;
        for (const ebbrane::PredictedTide& p : predicted) {
            if (p.high == x.high && std::abs(p.at - x.mins) <= 180 &&
                (nearest == nullptr || std::abs(p.at - x.mins) < std::abs(nearest->at - x.mins))) {
                nearest = &p;
            }
        }
        if (nearest != nullptr) {
            ++r.matched;
            r.minutes.push_back(static_cast<float>(nearest->at - x.mins));
            r.metres.push_back(static_cast<float>(nearest->metres - x.mm / 1000.0));
        }
        // The tide of its kind whose turns it lies nearest, as the check takes it.
        const ebbrane::PredictedTide* spanned = nullptr;
        auto beyond = [&](const ebbrane::PredictedTide& p) {
            return std::clamp(x.mins, p.firstTurn, p.lastTurn) - x.mins;
        };
        for (const ebbrane::PredictedTide& p : predicted) {
            if (p.high == x.high &&
                (spanned == nullptr || std::abs(beyond(p)) < std::abs(beyond(*spanned)))) {
                spanned = &p;
            }
        }
        if (spanned != nullptr && std::abs(beyond(*spanned)) <= 180) {
            (x.high ? r.highBeyondTurns : r.lowBeyondTurns)
                .push_back(static_cast<float>(beyond(*spanned)));
        }
    }

    // An hour's slip in each official tide, typed with the one after it.
    auto tableTide = [](const Extreme& e, double midnight, int offMins) {
        const ebbrane::TypedTide printed = TableEntry(e);
        const int mins = static_cast<int>(std::lround(e.mins - midnight)) + offMins;
        const int ofDay = ((mins % 1440) + 1440) % 1440;
        char time[8];
        std::snprintf(time, sizeof time, "%02d%02d", ofDay / 60, ofDay % 60);
        return ebbrane::TableTide{mins,
                                  std::stod(printed.height),
                                  e.high,
                                  e.high ? ebbrane::TideBox::HighWater : ebbrane::TideBox::LowWater,
                                  0,
                                  time,
                                  printed.height};
    };
    for (std::size_t k = 0; k + 1 < official.size(); ++k) {
        const Extreme& x = official[k];
        const Extreme& next = official[k + 1];
        if (next.high == x.high) {
            continue;
        }
        const auto date = static_cast<std::int32_t>(std::floor(x.mins / 1440));
        const double midnight = date * 1440.0;
        for (OfficialResult::SlipCaught& slip : r.slips) {
            if (slip.high != x.high) {
                continue;
            }
            const std::vector<ebbrane::TableTide> typed{tableTide(x, midnight, slip.mins),
                                                        tableTide(next, midnight, 0)};
            std::vector<ebbrane::CurveTide> tides;
            for (const ebbrane::TableTide& t : typed) {
                tides.push_back({t.mins, t.metres, t.high});
            }
            const ebbrane::PortCurve curve =
                ebbrane::MakePortCurve(listed, *port, date, typed, tides);
            ++slip.made;
            slip.caught += curve.notes.empty() || curve.notes[0].time.empty() ? 0 : 1;
        }
    }

    const auto firstDay = static_cast<std::int32_t>(std::floor(official.front().mins / 1440));
    const double start = firstDay * 1440.0;
    std::vector<int> hours{static_cast<int>(std::floor((official.front().mins - start) / 60))};
    for (const Extreme& x : official) {
        hours.push_back(static_cast<int>(std::floor((x.mins - start) / 60)) + 1);
    }
    const char* name = port->name.c_str();
    std::shared_ptr<const ebbrane::PortCurve> keptPair;
    std::shared_ptr<const ebbrane::PortCurve> keptFollowing;
    std::optional<std::pair<ExtremeAt, ExtremeAt>> lastPair;
    for (const int hour : hours) {
        const std::optional<Window> w = WindowIn(official, start, firstDay, hour);
        if (!w || (lastPair && lastPair->first == w->hw && lastPair->second == w->lw)) {
            continue;
        }
        lastPair = std::pair(w->hw, w->lw);
        ++r.pairs;
        std::string refusal;
        const Entries pair = TableEntries(*w, false);
        if (const auto s = TypeWindow(name, *w, pair, w->date, keptPair, refusal)) {
            CountNotes(*s, *w, pair, r.pair);
        } else {
            ++r.refused;
            r.pairRefusedTides += 2;
        }
        const Entries following = TableEntries(*w, true);
        if (const auto s = TypeWindow(name, *w, following, w->date, keptFollowing, refusal)) {
            CountNotes(*s, *w, following, r.following);
        } else {
            ++r.refused;
            r.followingRefusedTides += 2 + static_cast<long>(following.following.size());
        }
    }
    return r;
}

} // namespace accuracy
