#include "core/numbers.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace ebbrane {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

struct NumberScan {
    std::string compact; // sign, digits, point and exponent as read, blanks dropped
    std::size_t end = 0; // one past the last character of the text that the number used
    bool hasDigits = false;
};

// Reads sign, digits with at most one point, and an exponent, as far as they make a number.
// An exponent letter without digits after it is not part of the number ("1e" is 1).
NumberScan scanNumber(std::string_view text, bool skipBlanks) {
    enum class At { Start, Mantissa, ExponentLetter, ExponentSign, ExponentDigits };
    NumberScan scan;
    At at = At::Start;
    bool seenPoint = false;
    std::size_t committed = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (skipBlanks && (c == ' ' || c == '\t' || c == '\n')) {
            continue;
        }
        const bool digit = isDigit(c);
        bool takes = false;
        switch (at) {
        case At::Start:
        case At::Mantissa:
            if (at == At::Start && (c == '+' || c == '-')) {
                takes = true;
            } else if (digit) {
                scan.hasDigits = true;
                takes = true;
            } else if (c == '.' && !seenPoint) {
                seenPoint = true;
                takes = true;
            } else if ((c == 'e' || c == 'E') && scan.hasDigits) {
                scan.compact += 'e';
                at = At::ExponentLetter;
                continue;
            }
            if (takes) {
                at = At::Mantissa;
            }
            break;
        case At::ExponentLetter:
            if (c == '+' || c == '-') {
                scan.compact += c;
                at = At::ExponentSign;
                continue;
            }
            [[fallthrough]];
        case At::ExponentSign:
        case At::ExponentDigits:
            if (digit) {
                at = At::ExponentDigits;
                takes = true;
            }
            break;
        }
        if (!takes) {
            break;
        }
        scan.compact += c;
        if (scan.hasDigits) {
            committed = scan.compact.size();
            scan.end = i + 1;
        }
    }
    scan.compact.resize(committed);
    return scan;
}

// What a number too large or too small for a double reads as: infinite or zero, keeping its
// sign. Only its order of magnitude matters, and that is far from zero either way.
double beyondRange(std::string_view compact) {
    const bool negative = compact.front() == '-';
    const std::size_t ePos = compact.find('e');
    const std::string_view mantissa = compact.substr(0, ePos);
    long long order = 0;
    const std::size_t firstDigit = mantissa.find_first_of("123456789");
    const std::size_t point = mantissa.find('.');
    if (firstDigit != std::string_view::npos) {
        const std::size_t pointAt = point == std::string_view::npos ? mantissa.size() : point;
        order = firstDigit < pointAt ? static_cast<long long>(pointAt - firstDigit)
                                     : -static_cast<long long>(firstDigit - pointAt - 1);
    }
    if (ePos != std::string_view::npos) {
        std::string_view exponent = compact.substr(ePos + 1);
        const bool negativeExponent = !exponent.empty() && exponent.front() == '-';
        if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
            exponent.remove_prefix(1);
        }
        constexpr long long kFarBeyond = 1'000'000'000'000LL;
        long long magnitude = 0;
        for (char c : exponent) {
            magnitude = std::min(magnitude * 10 + (c - '0'), kFarBeyond);
        }
        order += negativeExponent ? -magnitude : magnitude;
    }
    const double value = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

// Tide tables write a decimal point whatever the desktop's language; from_chars never follows
// the user's locale.
double parseCompact(std::string_view compact) {
    if (compact.front() == '+') {
        compact.remove_prefix(1); // from_chars takes no plus sign
    }
    double value = 0;
    const std::from_chars_result read =
        std::from_chars(compact.data(), compact.data() + compact.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        return beyondRange(compact);
    }
    return value;
}

} // namespace

double LenientNumber(std::string_view text) {
    const NumberScan scan = scanNumber(text, true);
    return scan.hasDigits ? parseCompact(scan.compact) : 0.0;
}

std::optional<double> StrictNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    const NumberScan scan = scanNumber(text, false);
    if (!scan.hasDigits || scan.end != text.size()) {
        return std::nullopt;
    }
    const double value = parseCompact(scan.compact);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string PlainDecimal(double value, int significantDigits) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // d.ddde±x, rounded to nearest, then spelt out without the exponent.
    char buf[48];
    const auto [last, ec] = std::to_chars(buf, buf + sizeof buf, value,
                                          std::chars_format::scientific, significantDigits - 1);
    const std::string_view sci(buf, static_cast<std::size_t>(last - buf));
    const bool negative = sci.front() == '-';
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (isDigit(c)) {
            digits += c;
        }
    }
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    if (expText.front() == '+') {
        expText.remove_prefix(1);
    }
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    if (digits == "0") {
        return "0";
    }

    std::string text = negative ? "-" : "";
    const int pointAfter = exponent + 1; // digits standing before the decimal point
    if (pointAfter <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-pointAfter), '0');
        text += digits;
    } else if (static_cast<std::size_t>(pointAfter) >= digits.size()) {
        text += digits;
        text.append(static_cast<std::size_t>(pointAfter) - digits.size(), '0');
    } else {
        text += digits.substr(0, static_cast<std::size_t>(pointAfter));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(pointAfter));
    }
    return text;
}

std::string DecimalText(double value) {
    return PlainDecimal(value, 15);
}

std::string MetresText(double metres, int decimals) {
    char buf[400]; // room for the largest double written out in full
    const auto [last, ec] =
        std::to_chars(buf, buf + sizeof buf, metres, std::chars_format::fixed, decimals);
    if (ec != std::errc{}) {
        return {};
    }
    std::string text(buf, last);
    // A height that rounds to nothing is at the datum, neither above nor below it.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

} // namespace ebbrane
