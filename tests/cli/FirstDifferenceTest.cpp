/*
 * Checks the small functions that compare two byte strings, turn a byte offset into a line and
 * column, and tell a form's kind from its first bytes. Each test runs a table of literal cases
 * through one function, with no files involved. Offsets count bytes from 0, while lines and
 * columns count from 1 and columns count characters, so the code page or a byte-order mark affects
 * the place found.
 */
#include "FirstDifference.h"
#include "FormKind.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvexc;
using namespace std::string_literals;

TEST(FirstDifference, FindsTheFirstDifferingOffsetOrThePrefixLength)
{
    // When one string is a prefix of the other, the answer is the shorter length: "ab" and "abc"
    // differ at 2. In the last row the s suffix matters: without it both strings would stop at the
    // zero, become "a" and compare equal.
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

TEST(FirstDifference, PlacesOffsetsOfATextByLineFeedsAndCharacters)
{
    const rtl::CodePage shiftJis = rtl::CodePage::FromNumber(932);
    const rtl::CodePage singleByte = rtl::CodePage::FromNumber(0);
    const std::string crlf = "object A: TA\r\n  Tag = 1\r\nend\r\n";
    // "表示" is two double-byte characters of code page 932, and three
    // characters of two bytes each in UTF-8 below (é, ü, ß).
    const std::string shiftJisLine = "  Caption = '\x95\x5C\x8E\xA6'x";
    // A tab counts as one character, not as a jump to a tab stop, so the byte after it is at
    // column 2.
    const std::string tabbed = "\tTag = 1";
    const std::string utf8Text = "\xEF\xBB\xBFobject A: TA\n  S = '\xC3\xA9\xC3\xBC\xC3\x9F'x";
    struct Case {
        const char* what;
        const std::string& text;
        std::size_t offset;
        const rtl::CodePage& codePage;
        std::int32_t line, column;
    } const cases[] = {
        {"first byte", crlf, 0, shiftJis, 1, 1},
        {"the carriage return", crlf, 12, shiftJis, 1, 13},
        {"after a line end", crlf, 14, shiftJis, 2, 1},
        {"within a line", crlf, 22, shiftJis, 2, 9},
        {"the end", crlf, crlf.size(), shiftJis, 4, 1},
        {"after double-byte characters", shiftJisLine, 17, shiftJis, 1, 16},
        {"the same, bytes of a single-byte code page", shiftJisLine, 17, singleByte, 1, 18},
        {"after a tab", tabbed, 1, shiftJis, 1, 2},
        {"after the byte-order mark", utf8Text, 3, shiftJis, 1, 1},
        {"after UTF-8 characters", utf8Text, utf8Text.size() - 1, shiftJis, 2, 12},
    };
    for (const auto& c : cases) {
        // In the 932 line, offset 17 follows 13 single bytes and two double-byte characters,
        // giving column 16; counted byte by byte it is column 18.
        const rtl::TextPlace place = TextPlaceAt(c.text, c.offset, TextEncoding(c.text, c.codePage));
        EXPECT_EQ(place.line, c.line) << c.what;
        EXPECT_EQ(place.column, c.column) << c.what;
    }
}

TEST(FormKind, IsReadFromTheFirstBytes)
{
    // All three bytes FF 0A 00 are needed for a resource file, and TPF0 must be in capitals;
    // anything else in the table, even empty input, falls back to text. The s suffix keeps the
    // zero, without which the second row would be the two-byte text case.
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
