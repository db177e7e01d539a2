#include "core/entry_reading.h"

#include "core/clock_texts.h"
#include "core/numbers.h"
#include "core/text_slices.h"

#include <algorithm>

namespace ebbrane {
namespace {

// Tide tables and sailors across Europe write 4,5 for 4.5.
std::optional<double> metres(std::string_view text) {
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return StrictNumber(pointed);
}

Reading readMetres(std::string_view text, double lowest, double highest, const char* what,
                   const char* expected) {
    if (text.find_first_not_of(" \t") == std::string_view::npos) {
        return {std::nullopt, std::string("Type ") + expected};
    }
    const std::optional<double> value = metres(text);
    if (!value) {
        return {std::nullopt, Quoted(text) + " is not " + what + ": type " + expected};
    }
    if (*value < lowest || *value > highest) {
        return {std::nullopt, Quoted(text) + " is beyond " + what + ": type " + expected};
    }
    return {value, {}};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

Reading ReadHeight(std::string_view text) {
    return readMetres(text, -5, 20, "a height", "the height in metres, from -5 to 20, e.g. 4.5");
}

Reading ReadHeightDifference(std::string_view text) {
    return readMetres(text, -10, 10, "a height difference",
                      "the difference in metres, up to 10 either way, e.g. -0.3");
}

Reading ReadDraught(std::string_view text) {
    if (text.find_first_not_of(" \t") == std::string_view::npos) {
        return {};
    }
    const std::optional<double> value = metres(text);
    if (!value || *value < 0 || *value > 20) {
        return {std::nullopt,
                Quoted(text) + " is not a draught: the draught is a depth in metres, e.g. 1.8"};
    }
    return {value, {}};
}

Reading ReadChartedDepth(std::string_view text) {
    if (text.find_first_not_of(" \t") == std::string_view::npos) {
        return {0.0, {}};
    }
    return readMetres(text, -20, 200, "a charted depth",
                      "metres below chart datum, a drying height negative, e.g. 2.4 or -0.8");
}

Reading ReadPassageTime(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::string_view figures = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const std::size_t chars = figures.size();
    const Reading refused{std::nullopt, Quoted(text) +
                                            " is not a passage time: type hours and minutes as "
                                            "HHMM, e.g. 0430 for four and a half hours"};
    if (chars > 4 || figures.find_first_not_of("0123456789") != std::string_view::npos ||
        MinutesPastTheHour(figures)) {
        return refused;
    }
    const int minutes = static_cast<int>(LenientNumber(Right(figures, 2)));
    const int hours = chars > 2 ? static_cast<int>(LenientNumber(Left(figures, chars - 2))) : 0;
    if (hours > 23 || hours * 60 + minutes == 0) {
        return refused;
    }
    return {static_cast<double>(hours * 60 + minutes), {}};
}

std::string TimeRefusal(std::string_view typed) {
    if (typed.find_first_not_of(" \t") == std::string_view::npos) {
        return "Type the time as four figures, HHMM, e.g. 0930";
    }
    // Figures alone, the minutes a slip of the finger: the sailor is told which part is wrong.
    const std::size_t first = typed.find_first_not_of(" \t+-");
    const std::string_view figures =
        first == std::string_view::npos
            ? std::string_view()
            : typed.substr(first, typed.find_last_not_of(" \t+-") - first + 1);
    if (!figures.empty() && CharCount(figures) <= 4 &&
        figures.find_first_not_of("0123456789") == std::string_view::npos &&
        MinutesPastTheHour(figures)) {
        return Quoted(typed) + " is not a time: the minutes run from 00 to 59";
    }
    // Four figures typed, when they make a time, are the likeliest meaning ("22:30").
    std::string digits;
    for (char c : typed) {
        if (isDigit(c)) {
            digits += c;
        }
    }
    std::string example = "0930";
    if (digits.size() == 4) {
        const int hours = (digits[0] - '0') * 10 + (digits[1] - '0');
        if (hours < 24 && digits[2] < '6') {
            example = digits;
        }
    }
    return Quoted(typed) + " is not a time: type four figures, HHMM, e.g. " + example;
}

std::string DifferenceTooLarge(std::string_view typed) {
    return Quoted(typed) +
           " is more than 12 hours: a time difference is at most 1200, e.g. 0030- or 0015";
}

std::string Quoted(std::string_view typed) {
    constexpr std::size_t kLongest = 16;
    if (CharCount(typed) > kLongest) {
        return "'" + std::string(Left(typed, kLongest)) + "…'";
    }
    return "'" + std::string(typed) + "'";
}

} // namespace ebbrane
