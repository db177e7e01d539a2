#include "accuracy/error_tally.h"

namespace accuracy {

double Percentile(std::vector<float>& values, double p) {
    if (values.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    rank = std::clamp<std::size_t>(rank, 1, values.size()) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank),
                     values.end());
    return values[rank];
}

double Largest(const std::vector<float>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

Summary Summarise(Tally& t) {
    Summary s;
    s.windows = t.windows;
    s.refused = t.refused;
    s.firstRefusal = t.firstRefusal;
    const double counted = t.windows > 0 ? static_cast<double>(t.windows) : 1;
    s.largest = Largest(t.errors);
    s.median = Percentile(t.errors, 0.5);
    s.p95 = Percentile(t.errors, 0.95);
    s.eta95 = Percentile(t.etaErrors, 0.95);
    s.mostTooMuch = t.mostTooMuch;
    s.largestBeforePair = t.largestBeforePair;
    s.largestWithinPair = t.largestWithinPair;
    s.largestBeyondPair = t.largestBeyondPair;
    s.share30 = t.tooMuch30 / counted;
    s.share50 = t.tooMuch50 / counted;
    s.noted = t.noted / counted;
    s.own = t.own / counted;
    std::vector<float>().swap(t.errors);
    std::vector<float>().swap(t.etaErrors);
    return s;
}

void Refuse(Tally& t, const std::string& why) {
    ++t.refused;
    if (t.firstRefusal.empty()) {
        t.firstRefusal = why;
    }
}

void MeasureCurve(const ebbrane::TideState& s, const std::vector<double>& truth, std::size_t from,
                  double pairEnd, Tally& t) {
    Measure([&s](int m) { return ebbrane::CurveHeight(s.Curve, m); },
            s.Curve.tides[0].mins - s.Curve.startUTMins, truth, from, pairEnd, t);
}

} // namespace accuracy
