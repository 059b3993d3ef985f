#include "rtl/IntegerText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace rtl;

namespace {

std::string ReferenceText(std::uint64_t value)
{
    char text[MaxIntegerTextLength];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string UnsignedText(std::uint64_t value)
{
    char text[MaxIntegerTextLength];
    return std::string(text, UnsignedToText(value, text));
}

}  // namespace

// The length changes at each power of ten and is guessed from the bit
// length, which changes at each power of two: both edges, over the whole
// range.
TEST(IntegerText, WritesTheDigitsAtEveryEdgeOfTheLength)
{
    std::vector<std::uint64_t> edges{0, std::numeric_limits<std::uint64_t>::max()};
    for (std::uint64_t power = 1; power <= std::numeric_limits<std::uint64_t>::max() / 10; power *= 10)
        edges.insert(edges.end(), {power - 1, power, power + 1, power * 10 - 1});
    for (int bit = 0; bit < 64; ++bit) {
        const std::uint64_t power = std::uint64_t{1} << bit;
        edges.insert(edges.end(), {power - 1, power, power + 1});
    }
    for (const std::uint64_t value : edges) {
        ASSERT_EQ(UnsignedText(value), ReferenceText(value)) << value;
        ASSERT_EQ(DecimalLength(value), static_cast<int>(ReferenceText(value).size())) << value;
    }
}

TEST(IntegerText, WritesSignedValues)
{
    struct Case {
        std::int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-1, "-1"},
        {-10, "-10"},
        {42, "42"},
        {-2147483648, "-2147483648"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        char text[MaxIntegerTextLength];
        EXPECT_EQ(std::string(text, IntegerToText(c.value, text)), c.text);
    }
}

// A fixed count keeps the leading zeros, also across the split of a value
// wider than 32 bits into pieces of eight digits.
TEST(IntegerText, WritesAFixedCountWithLeadingZeros)
{
    struct Case {
        std::uint64_t value;
        int count;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, "0"},
        {5, 3, "005"},
        {25, 4, "0025"},
        {48828125, 11, "00048828125"},
        {4294967296, 12, "004294967296"},
        {1000000000000000000, 19, "1000000000000000000"},
        {95367431640625, 20, "00000095367431640625"},
    };
    for (const Case& c : cases) {
        char text[MaxIntegerTextLength];
        EXPECT_EQ(std::string(text, DigitsToText(c.value, c.count, text)), c.text) << c.value;
    }
}
