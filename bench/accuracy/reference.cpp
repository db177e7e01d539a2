#include "accuracy/reference.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace accuracy {

namespace {

// Minutes into a day from HH:MM or HH:MM:SS.
double MinutesOf(const std::string& time) {
    int h = 0;
    int m = 0;
    int s = 0;
    if (std::sscanf(time.c_str(), "%d:%d:%d", &h, &m, &s) < 2) {
        throw std::runtime_error("not a time: " + time);
    }
    return h * 60.0 + m + s / 60.0;
}

} // namespace

long DaysOf(const std::string& date) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    char dash1 = 0;
    char dash2 = 0;
    std::istringstream in(date);
    in >> y >> dash1 >> m >> dash2 >> d;
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m},
                                          std::chrono::day{d}};
    if (!in || dash1 != '-' || dash2 != '-' || !ymd.ok()) {
        throw std::runtime_error("not a date: " + date);
    }
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

Reference::Reference(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(path.string() + ":" + std::to_string(lineNo) + ": " + why);
    };
    auto next = [&]() {
        if (!std::getline(in, line)) {
            fail("ends too soon");
        }
        ++lineNo;
    };

    do {
        next();
        if (line.starts_with("station: ")) {
            station_ = line.substr(9, line.find(';') - 9);
            const auto msl = line.find("MSL - LAT = ");
            if (msl == std::string::npos) {
                fail("no mean sea level above the datum in the station's line");
            }
            meanLevel_ = std::stod(line.substr(msl + 12));
        }
    } while (!line.starts_with("extremes "));
    const long extremes = std::stol(line.substr(9));
    for (long i = 0; i < extremes; ++i) {
        next();
        std::istringstream fields(line);
        std::string date;
        std::string time;
        std::string kind;
        Extreme e;
        if (!(fields >> date >> time >> kind >> e.mm) || (kind != "H" && kind != "L")) {
            fail("not a high or low water: " + line);
        }
        e.high = kind == "H";
        e.mins = static_cast<double>(DaysOf(date)) * 1440 + MinutesOf(time);
        extremes_.push_back(e);
    }

    next();
    std::istringstream series(line);
    std::string word;
    std::string date;
    std::string time;
    long days = 0;
    if (!(series >> word >> date >> time >> step_ >> days) || word != "series" || step_ <= 0 ||
        1440 % step_ != 0) {
        fail("not the series' line: " + line);
    }
    startMins_ = static_cast<double>(DaysOf(date)) * 1440 + MinutesOf(time);
    for (Extreme& e : extremes_) {
        e.mins -= startMins_;
    }
    const int perDay = 1440 / step_;
    samples_.reserve(static_cast<std::size_t>(days * perDay));
    for (long d = 0; d < days; ++d) {
        next();
        std::istringstream numbers(line);
        long value = 0;
        long rise = 0;
        long change = 0;
        int count = 0;
        // The day's first height, the rise to the next, then each change of the rise.
        while (numbers >> change) {
            if (count == 0) {
                value = change;
            } else if (count == 1) {
                rise = change;
                value += rise;
            } else {
                rise += change;
                value += rise;
            }
            samples_.push_back(static_cast<double>(value) / 1000);
            ++count;
        }
        if (count != perDay) {
            fail("a day of " + std::to_string(count) + " heights, not " + std::to_string(perDay));
        }
    }
    if (extremes_.empty()) {
        fail("no high or low water");
    }
    for (std::size_t i = 1; i < extremes_.size(); ++i) {
        if (!(extremes_[i].mins > extremes_[i - 1].mins)) {
            fail("the high and low waters are out of order");
        }
    }
}

void Reference::Raise(double metres) {
    for (double& sample : samples_) {
        sample += metres;
    }
    for (Extreme& e : extremes_) {
        e.mm += static_cast<int>(std::lround(metres * 1000));
    }
    meanLevel_ += metres;
}

} // namespace accuracy
