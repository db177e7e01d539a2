#include "core/standard_ports.h"

#include <cctype>
#include <charconv>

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

// A name as it is compared: its letters and figures in lower case, any other byte of UTF-8
// (é, è) kept, blanks and punctuation dropped.
std::string typedForm(std::string_view name) {
    std::string form;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalnum(byte)) {
            form.push_back(static_cast<char>(std::tolower(byte)));
        }
    }
    return form;
}

// A low water's trough as deep as a typed height is noted at would hide every slip in it.
constexpr double kNotedTroughMetres = 0.3;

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

// The port of a `port` line, or why not.
std::optional<StandardPort>
readPort(std::string_view line, const std::vector<Constituent>& constituents, const char** why) {
    const auto fields = split(line, '|');
    *why = "a port that cannot be read";
    if (fields.size() != 11 && fields.size() != 13 && fields.size() != 14) {
        return std::nullopt;
    }
    StandardPort port;
    port.name = std::string(trimmed(fields[0]));
    port.country = std::string(fields[1]);
    const auto latitude = number(fields[2]);
    const auto longitude = number(fields[3]);
    const auto meanLevel = number(fields[4]);
    if (port.name.empty() || typedForm(port.name).empty() || !latitude || !longitude ||
        !meanLevel) {
        return std::nullopt;
    }
    port.latitude = *latitude;
    port.longitude = *longitude;
    port.meanLevel = *meanLevel;
    port.datum = std::string(trimmed(fields[5]));
    port.datumSource = std::string(trimmed(fields[9]));
    if (port.datum.empty() || port.datumSource.empty()) {
        *why = "a port without its datum";
        return std::nullopt;
    }
    if (fields[6] != "known" && fields[6] != "unknown") {
        *why = "a port whose chart datum is neither known nor unknown";
        return std::nullopt;
    }
    port.chartDatumKnown = fields[6] == "known";
    if (!fields[7].empty()) {
        port.napAboveDatum = number(fields[7]);
        if (!port.napAboveDatum) {
            *why = "a port whose height of NAP cannot be read";
            return std::nullopt;
        }
    }
    if (!trimmed(fields[8]).empty()) {
        for (std::string_view other : split(fields[8], ',')) {
            other = trimmed(other);
            if (typedForm(other).empty()) {
                *why = "a port with an empty other name";
                return std::nullopt;
            }
            port.otherNames.emplace_back(other);
        }
    }
    const auto w = words(fields[10]);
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
    if (fields.size() >= 13) {
        // MINUTES, or EARLIER/LATER.
        const std::string_view mins = trimmed(fields[11]);
        auto whole = [](std::string_view text) -> std::optional<int> {
            int value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc{} || end != text.data() + text.size() || value <= 0) {
                return std::nullopt;
            }
            return value;
        };
        const std::size_t slash = mins.find('/');
        const auto earlier = whole(mins.substr(0, slash));
        const auto later =
            slash == std::string_view::npos ? earlier : whole(mins.substr(slash + 1));
        if (!earlier || !later) {
            *why = "a port whose time allowance cannot be read";
            return std::nullopt;
        }
        port.timeAllowanceMins = earlier;
        if (slash != std::string_view::npos) {
            port.timeAllowanceLaterMins = later;
        }
        port.timeAllowanceSource = std::string(trimmed(fields[12]));
        if (port.timeAllowanceSource.empty()) {
            *why = "a port whose time allowance does not say where it was measured";
            return std::nullopt;
        }
    }
    if (fields.size() == 14) {
        const auto trough = number(trimmed(fields[13]));
        if (!trough || !(*trough > 0 && *trough < kNotedTroughMetres)) {
            *why = "a port whose low water's trough cannot be read";
            return std::nullopt;
        }
        port.lowWaterTroughMetres = trough;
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
        if (line.starts_with("release ")) {
            list.release_ = std::string(trimmed(line.substr(8)));
            if (list.release_.empty()) {
                return refuse("a release without its name");
            }
        } else if (line.starts_with("constituent ")) {
            auto c = readConstituent(words(line));
            if (!c) {
                return refuse("a constituent that cannot be read");
            }
            list.constituents_.push_back(std::move(*c));
        } else if (line.starts_with("port ")) {
            const char* unread = nullptr;
            auto port = readPort(line.substr(5), list.constituents_, &unread);
            if (!port) {
                return refuse(unread);
            }
            // A name typed finds one port only.
            for (const std::string& name : port->offeredNames()) {
                if (!list.names_.emplace(typedForm(name), list.ports_.size()).second) {
                    return refuse("a name given twice");
                }
            }
            list.ports_.push_back(std::move(*port));
        } else {
            return refuse("neither a constituent nor a port");
        }
    }
    return list;
}

StandardPorts StandardPorts::FromText(std::string_view text) {
    std::string why;
    if (auto read = Read(text, &why)) {
        if (!read->ports_.empty()) {
            return std::move(*read);
        }
        why = "no port in it";
    }
    StandardPorts none;
    none.unread_ = std::move(why);
    return none;
}

const StandardPorts& StandardPorts::Listed() {
    static const StandardPorts listed = FromText(StandardPortsText());
    return listed;
}

std::string UnreadPortsNote(const StandardPorts& ports) {
    if (ports.unread().empty()) {
        return {};
    }
    return "Ebbrane's list of standard ports could not be read (" + ports.unread() +
           "): every port's tide is drawn by the cosine rule, and no typed table is checked.";
}

std::vector<std::string> StandardPort::offeredNames() const {
    std::vector<std::string> names{name};
    names.insert(names.end(), otherNames.begin(), otherNames.end());
    return names;
}

const StandardPort* StandardPorts::find(std::string_view name) const {
    const auto found = names_.find(typedForm(name));
    return found == names_.end() ? nullptr : &ports_[found->second];
}

HarmonicTide StandardPorts::tideOf(const StandardPort& port) const {
    return HarmonicTide(constituents_, port.waves, port.meanLevel);
}

} // namespace ebbrane
