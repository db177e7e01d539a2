#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace ebbrane {

// The number at the start of a text, as a tide table reader types it: blanks anywhere are
// skipped and whatever cannot continue the number ends it ("4.5m" is 4.5). Never fails;
// a text without digits is 0. Too large a number is infinite.
double LenientNumber(std::string_view text);

// The whole text, blanks around it aside, as one finite number; nothing otherwise.
std::optional<double> StrictNumber(std::string_view text);

// value rounded to nearest at the given significant digits, in plain decimal: no exponent,
// "0" before the point below 1, no trailing zeros and no point for a whole value.
std::string PlainDecimal(double value, int significantDigits);

// Plain decimal with at most 15 significant digits, so that 4.5 - 1.2 reads 3.3.
std::string DecimalText(double value);

// Metres to two decimals (or as many as asked) with a point whatever the locale, as the
// margin is written: "0.30". A tie rounds to even (4.125 is 4.12), and what rounds to zero
// has no sign.
std::string MetresText(double metres, int decimals = 2);

// Division and remainder rounding towards minus infinity: minutes before midnight count back
// into the day before.
constexpr int FloorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
constexpr int FloorMod(int a, int b) {
    return a - FloorDiv(a, b) * b;
}

// Rounds half to even, as the tide table's arithmetic does, and keeps the result inside
// the integer's range (NaN gives 0) so that no typed text can overflow a count.
template <std::integral Int> Int RoundToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = std::nearbyint(value);
    if (rounded <= static_cast<double>(std::numeric_limits<Int>::min())) {
        return std::numeric_limits<Int>::min();
    }
    if (rounded >= static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(rounded);
}

} // namespace ebbrane
