#include "rtl/DecimalSeparator.h"
#include "rtl/FloatText.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace rtl;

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
    };
    DecimalSeparatorGuard dot('.');
    for (const Case& c : cases)
        EXPECT_EQ(FloatToText(c.value), c.text) << static_cast<double>(c.value);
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
