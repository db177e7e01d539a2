#include "core/numbers.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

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

// Tide tables write a decimal point whatever the desktop's language, so the conversion
// must not follow the user's locale.
double parseCompact(const std::string& compact) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(compact.c_str(), nullptr, cLocale);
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

} // namespace ebbrane
