#pragma once

// The harmonic tide each port is measured against, as bench/reference/ keeps it.

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace accuracy {

// A high or low water of the reference: minutes after the series' first sample, to the second.
struct Extreme {
    double mins = 0;
    bool high = false;
    int mm = 0;
};

// Days from 1970-01-01 to a date written YYYY-MM-DD.
long DaysOf(const std::string& date);

// A port's harmonic tide as the reference files keep it: every high and low water, and the
// height every few minutes with the cubic between.
class Reference {
  public:
    explicit Reference(const std::filesystem::path& path);

    // Its station, source and place, as the file names them.
    const std::string& station() const { return station_; }
    const std::vector<Extreme>& extremes() const { return extremes_; }
    // Mean sea level above the datum the file's heights are on, metres, as its station line
    // gives it.
    double meanLevel() const { return meanLevel_; }
    // Every height raised by so many metres: the tide put on another datum.
    void Raise(double metres);
    // Minutes after the series' first sample at 00:00 on a date.
    double MinutesAt(const std::string& date) const {
        return static_cast<double>(DaysOf(date)) * 1440 - startMins_;
    }
    // Whether the cubic reaches a minute: a sample either side of its interval.
    bool Covers(double mins) const {
        return mins >= step_ && mins <= static_cast<double>(samples_.size() - 2) * step_;
    }

    // Metres above chart datum at a minute after the series' first sample: the cubic through
    // the two samples either side.
    double HeightAt(double mins) const {
        const double at = mins / step_;
        const auto k = static_cast<std::size_t>(std::floor(at));
        const double u = at - static_cast<double>(k);
        const double y0 = samples_[k - 1];
        const double y1 = samples_[k];
        const double y2 = samples_[k + 1];
        const double y3 = samples_[k + 2];
        return -u * (u - 1) * (u - 2) / 6 * y0 + (u + 1) * (u - 1) * (u - 2) / 2 * y1 -
               (u + 1) * u * (u - 2) / 2 * y2 + (u + 1) * u * (u - 1) / 6 * y3;
    }

  private:
    std::string station_;
    std::vector<Extreme> extremes_;
    std::vector<double> samples_;
    int step_ = 0;
    double startMins_ = 0;
    double meanLevel_ = 0;
};

} // namespace accuracy
