#include "core/standard_ports.h"

#include <charconv>
#include <cctype>

namespace ebbrane {
namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = text.find(by);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    for (std::string_view word : split(text, ' ')) {
        if (!word.empty()) {
            found.push_back(word);
        }
    }
    return found;
}

std::optional<Constituent> readConstituent(const std::vector<std::string_view>& w) {
    if (w.size() < 10) {
        return std::nullopt;
    }
    Constituent c;
    c.name = std::string(w[1]);
    const auto speed = number(w[2]);
    if (!speed) {
        return std::nullopt;
    }
    c.degreesPerHour = *speed;
    for (std::size_t i = 0; i < c.doodson.size(); ++i) {
        const auto multiple = number(w[3 + i]);
        if (!multiple) {
            return std::nullopt;
        }
        c.doodson[i] = *multiple;
    }
    for (std::size_t i = 10; i < w.size(); ++i) {
        const auto parts = split(w[i], ':');
        const auto fundamental = FundamentalNamed(parts[0]);
        if (parts.size() != 3 || !fundamental) {
            return std::nullopt;
        }
        const auto u = number(parts[1]);
        const auto f = number(parts[2]);
        if (!u || !f) {
            return std::nullopt;
        }
        c.nodal.push_back({*fundamental, *u, *f});
    }
    return c;
}

std::optional<StandardPort> readPort(std::string_view line,
                                     const std::vector<Constituent>& constituents) {
    const auto fields = split(line, '|');
    if (fields.size() != 6) {
        return std::nullopt;
    }
    StandardPort port;
    port.name = std::string(trimmed(fields[0]));
    port.country = std::string(fields[1]);
    const auto latitude = number(fields[2]);
    const auto longitude = number(fields[3]);
    const auto meanLevel = number(fields[4]);
    if (port.name.empty() || !latitude || !longitude || !meanLevel) {
        return std::nullopt;
    }
    port.latitude = *latitude;
    port.longitude = *longitude;
    port.meanLevel = *meanLevel;
    const auto w = words(fields[5]);
    if (w.empty() || w.size() % 3 != 0) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < w.size(); i += 3) {
        Wave wave;
        wave.constituent = -1;
        for (std::size_t c = 0; c < constituents.size(); ++c) {
            if (constituents[c].name == w[i]) {
                wave.constituent = static_cast<int>(c);
            }
        }
        const auto amplitude = number(w[i + 1]);
        const auto phase = number(w[i + 2]);
        if (wave.constituent < 0 || !amplitude || !phase) {
            return std::nullopt;
        }
        wave.amplitude = *amplitude;
        wave.phaseDegrees = *phase;
        port.waves.push_back(wave);
    }
    return port;
}

} // namespace

std::optional<StandardPorts> StandardPorts::Read(std::string_view text, std::string* why) {
    StandardPorts list;
    int lineNumber = 0;
    auto refuse = [&](const char* what) {
        if (why != nullptr) {
            *why = "line " + std::to_string(lineNumber) + ": " + what;
        }
        return std::nullopt;
    };
    for (std::string_view line : split(text, '\n')) {
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.starts_with("constituent ")) {
            auto c = readConstituent(words(line));
            if (!c) {
                return refuse("a constituent that cannot be read");
            }
            list.constituents_.push_back(std::move(*c));
        } else if (line.starts_with("port ")) {
            auto port = readPort(line.substr(5), list.constituents_);
            if (!port) {
                return refuse("a port that cannot be read");
            }
            list.ports_.push_back(std::move(*port));
        } else {
            return refuse("neither a constituent nor a port");
        }
    }
    return list;
}

const StandardPorts& StandardPorts::Listed() {
    static const StandardPorts listed = [] {
        auto read = Read(StandardPortsText());
        return read ? std::move(*read) : StandardPorts{};
    }();
    return listed;
}

const StandardPort* StandardPorts::find(std::string_view name) const {
    name = trimmed(name);
    for (const StandardPort& port : ports_) {
        if (sameLetters(port.name, name)) {
            return &port;
        }
    }
    return nullptr;
}

HarmonicTide StandardPorts::tideOf(const StandardPort& port) const {
    return HarmonicTide(constituents_, port.waves, port.meanLevel);
}

} // namespace ebbrane
