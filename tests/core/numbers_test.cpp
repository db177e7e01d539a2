#include "core/numbers.h"
#include "core/secondary_port_table.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace ebbrane {
namespace {

struct LenientCase {
    const char* text;
    double value;
};

TEST(LenientNumber, ReadsTheNumberAtTheStart) {
    const LenientCase cases[] = {
        {"", 0},       {"4.5m", 4.5},   {" 1 2", 12},   {"+0.1", 0.1}, {"-", 0},
        {"abc", 0},    {"1.2.3", 1.2},  {"-2.5", -2.5}, {".5", 0.5},   {"5.", 5},
        {"1e3", 1000}, {"1E-2x", 0.01}, {"1e", 1},      {"1e+", 1},    {"2\t.\n5", 2.5},
        {"0x1A", 0},   {"--1", 0},      {"1 e 2", 100}, {"1,5", 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LenientNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(LenientNumber, OverflowIsInfiniteNotAFailure) {
    EXPECT_TRUE(std::isinf(LenientNumber("1e999")));
    EXPECT_EQ(LenientNumber("-1e999"), -INFINITY);
    EXPECT_EQ(LenientNumber("1e-999"), 0.0);
}

TEST(StrictNumber, AcceptsOnlyOneWholeNumber) {
    EXPECT_FALSE(StrictNumber(""));
    EXPECT_FALSE(StrictNumber("   "));
    EXPECT_EQ(StrictNumber(" 3.3 "), 3.3);
    EXPECT_EQ(StrictNumber("-0.5"), -0.5);
    EXPECT_EQ(StrictNumber("1e2"), 100.0);
    for (const char* bad :
         {"3.3m", "1 2", ".", "-", "1e", "1.2.3", "nan", "inf", "0x1A", "1e999"}) {
        EXPECT_FALSE(StrictNumber(bad)) << '"' << bad << '"';
    }
}

TEST(DecimalText, RoundsToFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {4.5 - 1.2, "3.3"},
        {0.1 + 0.2, "0.3"},
        {-0.3, "-0.3"},
        {5.0 - 1.0, "4"},
        {0.5, "0.5"},
        {-2, "-2"},
        {4.4 - 4.3, "0.100000000000001"},
        {0, "0"},
        {-0.0, "0"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0.00000015"},
        {123456.789, "123456.789"},
        {INFINITY, "inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalText(c.value), c.text) << c.value;
    }
}

TEST(MetresText, WritesTwoDecimalsTiesToEvenAndNoSignedZero) {
    const std::pair<double, const char*> cases[] = {
        {0.3, "0.30"},    {4.125, "4.12"}, {4.375, "4.38"},   {-1.005, "-1.00"},
        {-0.004, "0.00"}, {-0.0, "0.00"},  {-0.006, "-0.01"}, {12.0, "12.00"}};
    for (const auto& [metres, text] : cases) {
        EXPECT_EQ(MetresText(metres), text) << metres;
    }
}

TEST(Numbers, IgnoreTheDesktopLocale) {
    // A desktop in a language that writes a decimal comma must not change what 4.5 means.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    }
    EXPECT_DOUBLE_EQ(LenientNumber("4.5"), 4.5);
    EXPECT_EQ(StrictNumber("4.5"), 4.5);
    EXPECT_EQ(DecimalText(3.25), "3.25");
    EXPECT_EQ(MetresText(3.25), "3.25");
    EXPECT_EQ(MetresText(0.25, 1), "0.2");
    // Worked out from a secondary port's table, a difference goes into the tide panel's box.
    EXPECT_EQ(HeightDifferenceText(30), "+0.30");
    EXPECT_EQ(HeightDifferenceText(-125), "-1.25");
    std::setlocale(LC_ALL, "C");
}

TEST(RoundToInt, RoundsHalfToEvenAndStaysInRange) {
    EXPECT_EQ(RoundToInt<int>(2.5), 2);
    EXPECT_EQ(RoundToInt<int>(3.5), 4);
    EXPECT_EQ(RoundToInt<int>(-2.5), -2);
    EXPECT_EQ(RoundToInt<std::int16_t>(1e9), 32767);
    EXPECT_EQ(RoundToInt<std::int16_t>(-INFINITY), -32768);
    EXPECT_EQ(RoundToInt<int>(NAN), 0);
}

} // namespace
} // namespace ebbrane
