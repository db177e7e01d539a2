#pragma once

// How far a curve lies from the tide, window by window, and what that comes to over a year.

#include "core/tide_curve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace accuracy {

// The ETA whose depth is judged: four hours ahead.
constexpr int kEtaMinute = 240;

// The figures of one port with one way of typing the table.
struct Tally {
    std::vector<float> errors;    // |curve - truth| at every minute of every window
    std::vector<float> etaErrors; // |curve - truth| four hours ahead
    long windows = 0;
    long refused = 0;
    long noted = 0;
    long own = 0; // windows drawn by the port's own curve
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
double Percentile(std::vector<float>& values, double p);

double Largest(const std::vector<float>& values);

// What a tally comes to, for the tables.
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
    double own = 0;
    std::string firstRefusal;
};

// The tally's figures; lets go of its errors, which take the room.
Summary Summarise(Tally& t);

// A window whose tides were refused, and the first refusal's words.
void Refuse(Tally& t, const std::string& why);

// A curve of one window laid against the truth, minute by minute: height(m) is the curve at
// minute m, its first typed tide falls at minute firstTide and the pair's later tide at
// minute pairEnd.
template <class Height>
void Measure(Height height, double firstTide, const std::vector<double>& truth, std::size_t from,
             double pairEnd, Tally& t) {
    double worst = -std::numeric_limits<double>::infinity();
    for (int m = 0; m <= ebbrane::kCurveMinutes; ++m) {
        const double error = height(m) - truth[from + static_cast<std::size_t>(m)];
        t.errors.push_back(static_cast<float>(std::abs(error)));
        worst = std::max(worst, error);
        if (m > pairEnd) {
            t.largestBeyondPair = std::max(t.largestBeyondPair, std::abs(error));
        } else if (m < firstTide) {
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

// The curve as the tide panel reckoned it.
void MeasureCurve(const ebbrane::TideState& s, const std::vector<double>& truth, std::size_t from,
                  double pairEnd, Tally& t);

} // namespace accuracy
