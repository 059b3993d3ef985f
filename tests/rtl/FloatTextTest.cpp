#include "rtl/DecimalSeparator.h"
#include "rtl/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

using namespace rtl;

namespace {

// The text of a value the straightforward way: 41 significant digits from
// the runtime's exact conversion, rounded up when the 16th is 5 or more.
std::string ReferenceText(long double value)
{
    char text[128];
    const auto end = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 40).ptr;
    const std::string scientific(text, end);
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, 14);
    int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1) + 1;
    if (scientific[16] >= '5') {
        int i = 14;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
            digits[static_cast<std::size_t>(i)] = '0';
        if (i < 0) {
            digits = "1" + digits.substr(0, 14);
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string out = value < 0 ? "-" : "";
    const int k = static_cast<int>(digits.size());
    if (exponent > 15 || exponent < -3)
        return out + digits[0] + (k > 1 ? "." + digits.substr(1) : "") + "E" + std::to_string(exponent - 1);
    if (exponent <= 0)
        return out + "0." + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
    if (k <= exponent)
        return out + digits + std::string(static_cast<std::size_t>(exponent - k), '0');
    return out + digits.substr(0, static_cast<std::size_t>(exponent)) + "." + digits.substr(static_cast<std::size_t>(exponent));
}

}  // namespace

TEST(FloatToText, FormatsWithFifteenSignificantDigits)
{
    struct Case {
        long double value;
        const char* text;
    };
    const Case cases[] = {
        {1.5L, "1.5"},
        {100.0L, "100"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {1E15L, "1E15"},
        {1E16L, "1E16"},
        {123456789012345.0L, "123456789012345"},
        {1234567890123456.0L, "1.23456789012346E15"},
        {static_cast<long double>(0.1f), "0.100000001490116"},
        {0.0L, "0"},
        {-2.5L, "-2.5"},
        {-12500.0L, "-12500"},
        {0.001L, "0.001"},
        {0.000123L, "0.000123"},
        {1.25E-7L, "1.25E-7"},
        {6.02214076E23L, "6.02214076E23"},
        {999999999999999.5L, "1E15"},
        {1.0L / 3.0L, "0.333333333333333"},
        {2.0L / 3.0L, "0.666666666666667"},
        // A sixteenth digit of exactly 5 rounds up.
        {1234567890123445.0L, "1.23456789012345E15"},
        {123456789012344.5L, "123456789012345"},
        {std::numeric_limits<long double>::infinity(), "INF"},
        {-std::numeric_limits<long double>::infinity(), "INF"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<long double>::max(), "1.18973149535723E4932"},
        // Few significant bits: up to 15 digits as they are, past them rounded.
        {999999999999999.0L, "999999999999999"},
        {562949953421312.0L, "562949953421312"},       // 2^49
        {1125899906842624.0L, "1.12589990684262E15"},  // 2^50
        {0x1p-21L, "4.76837158203125E-7"},             // 5^21 has 15 digits
        {0x1p-22L, "2.38418579101563E-7"},             // 5^22 has 16
        {0x1p-27L, "7.45058059692383E-9"},
        {0x1p-28L, "3.72529029846191E-9"},
        {0.001953125L, "0.001953125"},
        {-49627.5L, "-49627.5"},
        {86021700000.0L, "86021700000"},
        {123.0L * 0x1p40L, "135239930216448"},
        // Plain notation from 1E-4 up, straight from the bits: the fraction's
        // leading zeros, and the edge to the exponent form.
        {0x1p-13L, "0.0001220703125"},
        {0x1p-14L, "6.103515625E-5"},
        {27.0L * 0x1p-18L, "0.000102996826171875"},
        {25.0L * 0x1p-18L, "9.5367431640625E-5"},
        {-3.0L * 0x1p-12L, "-0.000732421875"},
        {12345.0L + 0x1p-7L, "12345.0078125"},
    };
    DecimalSeparatorGuard dot('.');
    for (const Case& c : cases)
        EXPECT_EQ(FloatToText(c.value), c.text) << static_cast<double>(c.value);
}

TEST(FloatToText, AgreesWithTheRuntimesDigitsOverTheWholeRange)
{
    DecimalSeparatorGuard dot('.');
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        // Random significand bits at every binary exponent from 2^-80 to 2^80,
        // and values a hair away from a sixteenth digit of 5.
        const int binaryExponent = static_cast<int>(random() % 161) - 80;
        long double value = std::ldexp(static_cast<long double>(random() | 1ull << 63), binaryExponent - 63);
        if (i % 4 == 0) {
            const long double unit = std::pow(10.0L, std::floor(std::log10(value)) - 15);
            value = (std::floor(value / unit) + 0.5L) * unit;
            value = std::nextafter(value, i % 8 == 0 ? 0.0L : 1E30L);
        }
        if (i % 2 == 1)
            value = -value;
        ASSERT_EQ(FloatToText(value), ReferenceText(value)) << i;
    }
}

// Values of few significant bits take their digits straight from the
// value when these number at most 15; one digit or one halving more hands
// them to the rounding (the edges stand in the table above).
TEST(FloatToText, WritesValuesOfFewBitsLikeTheRuntimesDigits)
{
    DecimalSeparatorGuard dot('.');
    // Odd significands of 1 to 52 bits at every binary exponent from 2^-70
    // to 2^60.
    std::mt19937_64 random(11);
    for (int bits = 1; bits <= 52; ++bits) {
        for (int exponent = -70; exponent <= 60; ++exponent) {
            const std::uint64_t odd = (random() >> (64 - bits)) | 1 | std::uint64_t{1} << (bits - 1);
            const long double value = std::ldexp(static_cast<long double>(odd), exponent);
            ASSERT_EQ(FloatToText(value), ReferenceText(value)) << odd << " x 2^" << exponent;
        }
    }
}

// A text said to be exact reads back as the same bits, over values of few
// bits and of many; one not said to be exact has lost bits or a sign.
TEST(FloatToText, AnExactTextReadsBackAsTheSameValue)
{
    DecimalSeparatorGuard dot('.');
    std::mt19937_64 random(13);
    int exact = 0;
    for (int i = 0; i < 100000; ++i) {
        const int bits = 1 + static_cast<int>(random() % 64);
        const std::uint64_t odd = (random() >> (64 - bits)) | 1 | std::uint64_t{1} << (bits - 1);
        const long double value = std::ldexp(static_cast<long double>(odd), static_cast<int>(random() % 141) - 90);
        const std::optional<long double> read = TextToFloat(FloatToText(value));
        ASSERT_TRUE(read);
        if (HasExactText(value)) {
            ++exact;
            ASSERT_EQ(*read, value) << FloatToText(value);
        }
    }
    EXPECT_GT(exact, 10000);
    for (const long double value : {0.5L, 49627.5L, 100.0L, -3.25L, 0.0009765625L})
        EXPECT_TRUE(HasExactText(value)) << FloatToText(value);
    for (const long double value : {0.1L, 1.0L / 3, 0.0L, -0.0L, std::numeric_limits<long double>::infinity(),
                                    std::numeric_limits<long double>::quiet_NaN(), 1E-5L})
        EXPECT_FALSE(HasExactText(value)) << FloatToText(value);
}

TEST(FloatToText, UsesTheCurrentSeparator)
{
    DecimalSeparatorGuard comma(',');
    EXPECT_EQ(FloatToText(1.5L), "1,5");
    EXPECT_EQ(FloatToText(1.25E-7L), "1,25E-7");
}

TEST(TextToFloat, ReadsTheNumberGrammar)
{
    DecimalSeparatorGuard dot('.');
    EXPECT_EQ(TextToFloat("1.5"), 1.5L);
    EXPECT_EQ(TextToFloat("  -3e-2 "), -3e-2L);
    EXPECT_EQ(TextToFloat("+7"), 7.0L);
    EXPECT_EQ(TextToFloat("1E5"), 1E5L);
    EXPECT_EQ(TextToFloat("0.100000001490116"), 0.100000001490116L);
    EXPECT_EQ(TextToFloat("1E-5000"), 0.0L);
    for (const char* bad : {"", "-", "1e", "1-2", "1.2.3", "abc", "1,5", "1E5000", "1 2", "e5", "."})
        EXPECT_FALSE(TextToFloat(bad).has_value()) << bad;
}

TEST(TextToFloat, ReadsTheNearestValueLikeTheRuntime)
{
    DecimalSeparatorGuard dot('.');
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        const std::string digits = std::to_string(random() >> (random() % 64));
        const std::size_t point = random() % (digits.size() + 1);
        std::string text = digits.substr(0, point) + "." + digits.substr(point);
        if (i % 2 == 0)
            text += "E" + std::to_string(static_cast<int>(random() % 81) - 40);
        ASSERT_EQ(TextToFloat(text), std::strtold(text.c_str(), nullptr)) << text;
    }
}

// Texts of up to 19 digits without an exponent are read by a path of their
// own; those around its limits read as the runtime reads them, and those it
// leaves to the general reading (more digits, a sign, blanks, an exponent)
// too.
TEST(TextToFloat, ShortTextsAndTheirNeighboursReadLikeTheRuntime)
{
    DecimalSeparatorGuard dot('.');
    std::mt19937_64 random(29);
    for (std::size_t count = 1; count <= 22; ++count) {
        for (int i = 0; i < 400; ++i) {
            std::string digits;
            for (std::size_t d = 0; d < count; ++d)
                digits += static_cast<char>('0' + random() % 10);
            const std::size_t point = random() % (count + 2);
            std::string text = point > count ? digits : digits.substr(0, point) + "." + digits.substr(point);
            const char* const prefixes[] = {"", "-", "+", " "};
            text = prefixes[random() % 4] + text;
            ASSERT_EQ(TextToFloat(text), std::strtold(text.c_str(), nullptr)) << text;
        }
    }
    for (const char* zero : {"-0", "-0.0", "-.0", "-0."}) {
        ASSERT_TRUE(TextToFloat(zero).has_value()) << zero;
        EXPECT_TRUE(std::signbit(*TextToFloat(zero))) << zero;
    }
    for (const char* bad : {"-.", "--1", "1-", "-1.2.3", "1.2-", "1..2"})
        EXPECT_FALSE(TextToFloat(bad).has_value()) << bad;
}

TEST(TextToFloat, UsesTheCurrentSeparator)
{
    DecimalSeparatorGuard comma(',');
    EXPECT_EQ(TextToFloat("1,5"), 1.5L);
    EXPECT_FALSE(TextToFloat("1.5").has_value());
}

TEST(DecimalSeparatorGuard, RestoresOnEveryWayOut)
{
    SetDecimalSeparator(',');
    try {
        DecimalSeparatorGuard dot('.');
        EXPECT_EQ(DecimalSeparator(), '.');
        throw std::runtime_error("fails while set");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(DecimalSeparator(), ',');
    SetDecimalSeparator('.');
}
