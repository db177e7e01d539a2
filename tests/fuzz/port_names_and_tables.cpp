// The names a listed port's name box offers, typed as sailors type them, and the port's
// predicted tides typed as a table prints them.

#include "session.h"

#include "core/day_length.h"
#include "core/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace ebbrane::fuzz {

const std::vector<OfferedName>& offeredNames() {
    static const std::vector<OfferedName> names = [] {
        std::vector<OfferedName> all;
        for (const StandardPort& port : StandardPorts::Listed().ports()) {
            for (std::string& name : port.offeredNames()) {
                all.push_back({std::move(name), &port});
            }
        }
        return all;
    }();
    return names;
}

// A name as a sailor may type it: as offered, in small letters, or without its blanks and
// with a point after it.
std::string typedAs(const std::string& name, int way) {
    std::string typed;
    for (const char c : name) {
        if (way == 1) {
            typed += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else if (way != 2 || c != ' ') {
            typed += c;
        }
    }
    return way == 2 ? typed + "." : typed;
}

namespace {

// The named port's predicted tides from the boat's date's midnight, for two days.
std::vector<PredictedTide> predictedTides(const TideState& state) {
    const StandardPorts& listed = StandardPorts::Listed();
    const StandardPort* port = listed.find(state.SPortName);
    if (port == nullptr || !state.BoatDate) {
        return {};
    }
    const double midnight = *state.BoatDate * double{kMinsPerDay};
    return listed.tideOf(*port).tidesBetween(midnight, midnight + 2.0 * kMinsPerDay);
}

} // namespace

// A predicted tide as a table prints it, `late` minutes and `raised` centimetres out.
TypedTide printed(const PredictedTide& tide, std::int32_t date, int late, int raised) {
    const int mins = static_cast<int>(std::lround(tide.at - date * double{kMinsPerDay})) + late;
    const int day = FloorMod(mins, kMinsPerDay);
    char time[16];
    std::snprintf(time, sizeof time, "%02d%02d", day / 60, day % 60);
    char height[16];
    std::snprintf(height, sizeof height, raised % 10 == 0 ? "%.1f" : "%.2f",
                  std::round(tide.metres * 10) / 10 + raised / 100.0);
    return {time, height};
}

void typeTable(Session& s, const std::vector<std::string_view>& args) {
    TideState& state = s.state;
    s.table = predictedTides(state);
    if (s.table.size() < 2 || !state.BoatDate) {
        s.table.clear();
        return;
    }
    const auto number = [&args](std::size_t i) {
        return i < args.size() ? leadingNumber(args[i]).value_or(0) : 0;
    };
    const auto first =
        static_cast<std::size_t>(FloorMod(number(0), static_cast<int>(s.table.size()) - 1));
    const int late = std::clamp(number(1), -1440, 1440);
    const int raised = std::clamp(number(2), -2000, 2000);
    // The range stretched about the pair's middle, as a table of springs typed for neaps.
    const int percent = args.size() > 3 ? std::clamp(number(3), 0, 1000) : 100;
    const double middle = (s.table[first].metres + s.table[first + 1].metres) / 2;
    s.tableDate = *state.BoatDate;
    for (std::size_t i = first; i < first + 2; ++i) {
        const int stretched =
            static_cast<int>(std::lround((percent - 100) * (s.table[i].metres - middle)));
        const TypedTide typed = printed(s.table[i], s.tableDate, late, raised + stretched);
        (s.table[i].high ? state.PTimeHW : state.PTimeLW) = typed.time;
        (s.table[i].high ? state.PHeightHW : state.PHeightLW) = typed.height;
    }
    s.tableNext = first + 2;
}

} // namespace ebbrane::fuzz
