#include "core/typed_tides.h"

#include "core/day_length.h"
#include "core/numbers.h"

#include <cmath>
#include <numbers>

namespace ebbrane {
namespace {

// A typed rise and fall, repeated every cycle either way: the half-cycle under mins.
HalfCycle repeated(const CurveTide& first, const CurveTide& second, int mins) {
    const int cycles = FloorDiv(mins - first.mins, kTideCycleMins);
    const int shift = cycles * kTideCycleMins;
    const CurveTide a{first.mins + shift, first.metres, first.high};
    const CurveTide b{second.mins + shift, second.metres, second.high};
    if (mins < b.mins) {
        return {a, b, cycles == 0};
    }
    return {b, CurveTide{a.mins + kTideCycleMins, a.metres, a.high}, false};
}

} // namespace

TidePair NeighbourPair(int hwMins, double hwMetres, int lwMins, double lwMetres) {
    const int lowAfterHigh = FloorMod(lwMins - hwMins, kMinsPerDay);
    const CurveTide high{hwMins, hwMetres, true};
    if (lowAfterHigh < 720) {
        return {high, CurveTide{hwMins + lowAfterHigh, lwMetres, false}};
    }
    return {CurveTide{hwMins - (kMinsPerDay - lowAfterHigh), lwMetres, false}, high};
}

int PairDurationMins(int hwMins, int lwMins) {
    const TidePair pair = NeighbourPair(hwMins, 0, lwMins, 0);
    return pair.second.mins - pair.first.mins;
}

TidePair PlacePairNear(TidePair pair, int nowMins) {
    // In half minutes, so that a middle between two minutes needs no fraction.
    const int fromMiddle = 2 * nowMins - (pair.first.mins + pair.second.mins);
    const int days = FloorDiv(fromMiddle + kMinsPerDay, 2 * kMinsPerDay);
    pair.first.mins += days * kMinsPerDay;
    pair.second.mins += days * kMinsPerDay;
    return pair;
}

HalfCycle HalfCycleAt(const std::vector<CurveTide>& tides, int mins) {
    const std::size_t n = tides.size();
    if (mins < tides[0].mins) {
        return repeated(tides[0], tides[1], mins);
    }
    if (mins >= tides[n - 1].mins) {
        return repeated(tides[n - 2], tides[n - 1], mins);
    }
    std::size_t i = 0;
    while (tides[i + 1].mins <= mins) {
        ++i;
    }
    return {tides[i], tides[i + 1], true};
}

double TideHeightAt(const std::vector<CurveTide>& tides, int mins) {
    if (tides.size() < 2) {
        return std::nan("");
    }
    const HalfCycle half = HalfCycleAt(tides, mins);
    const double f = static_cast<double>(mins - half.from.mins) / half.durationMins();
    // Weighted so that the curve stands exactly at each tide's own height at its time.
    const double w = (1 + std::cos(std::numbers::pi * f)) / 2;
    return half.from.metres * w + half.to.metres * (1 - w);
}

std::string DurationText(int minutes) {
    const int mm = minutes % 60;
    return std::to_string(minutes / 60) + " h " + (mm < 10 ? "0" : "") + std::to_string(mm) +
           " min";
}

} // namespace ebbrane
