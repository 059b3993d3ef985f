#include "FirstDifference.h"
#include "FormKind.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvexc;
using namespace std::string_literals;

TEST(FirstDifference, FindsTheFirstDifferingOffsetOrThePrefixLength)
{
    struct Case {
        std::string a, b;
        std::optional<std::size_t> expected;
    } const cases[] = {
        {"", "", std::nullopt},
        {"abc", "abc", std::nullopt},
        {"abc", "abd", 2},
        {"xbc", "abc", 0},
        {"ab", "abc", 2},
        {"abc", "ab", 2},
        {"a\0b"s, "a\0c"s, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstDifference(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(FirstDifference, NamesOffsetsInDecimalAndHexadecimal)
{
    EXPECT_EQ(DescribeOffset(26), "offset 26 (0x1A)");
    EXPECT_EQ(DescribeOffset(0), "offset 0 (0x0)");
}

TEST(FirstDifference, NamesTextPositionsByLineFeedsAndByteColumns)
{
    const std::string text = "object A: TA\r\n  Tag = 1\r\nend\r\n";
    EXPECT_EQ(DescribeTextPosition(text, 0), "line 1, column 1");
    EXPECT_EQ(DescribeTextPosition(text, 12), "line 1, column 13");  // the CR
    EXPECT_EQ(DescribeTextPosition(text, 14), "line 2, column 1");
    EXPECT_EQ(DescribeTextPosition(text, 22), "line 2, column 9");
    EXPECT_EQ(DescribeTextPosition(text, text.size()), "line 4, column 1");
}

TEST(FormKind, IsReadFromTheFirstBytes)
{
    struct Case {
        std::string bytes;
        FormKind expected;
    } const cases[] = {
        {"\xFF\x0A\x00TFORM1\x00"s, FormKind::ResourceFile},
        {"\xFF\x0A\x00"s, FormKind::ResourceFile},
        {"\xFF\x0A\x01"s, FormKind::Text},
        {"\xFF\x0A"s, FormKind::Text},
        {"TPF0\x06TForm1"s, FormKind::BareStream},
        {"TPF", FormKind::Text},
        {"tpf0", FormKind::Text},
        {"object Form1: TForm1", FormKind::Text},
        {"", FormKind::Text},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectFormKind(c.bytes), c.expected) << c.bytes;
}
