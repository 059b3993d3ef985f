/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, where malformed input gives an
 * empty optional, which differs from the empty string that empty input gives.
 */
#include "rtl/Utf8.h"

#include <gtest/gtest.h>

using namespace rtl;

// Well-formed UTF-8 of 1 to 4 bytes, code points beyond U+FFFF as surrogate
// pairs; everything else refused.
TEST(Utf8, DecodesWellFormedUtf8Only)
{
    struct Case {
        std::string bytes;
        std::optional<std::u16string> units;
    };
    // The refused rows include overlong forms, such as C0 AF, which would decode to 2F, a value
    // that fits one byte. ED A0 80 would give the surrogate D800, and F4 90 80 80 would give
    // 110000, one past the last code point.
    const Case cases[] = {
        {"", u""},
        {"a\x7F", u"a\x7F"},
        {"\xC3\x97\xDF\xBF", u"\u00D7\u07FF"},
        {"\xE5\x8D\xB0\xEF\xBF\xBF", u"\u5370\uFFFF"},
        {"\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", u"\U0001F600\U0010FFFF"},
        {"\x80", std::nullopt},
        {"\xC3", std::nullopt},
        {"\xC3x", std::nullopt},
        {"\xE5\x8D", std::nullopt},
        {"\xC0\xAF", std::nullopt},
        {"\xC1\xBF", std::nullopt},
        {"\xE0\x9F\xBF", std::nullopt},
        {"\xF0\x8F\xBF\xBF", std::nullopt},
        {"\xED\xA0\x80", std::nullopt},
        {"\xED\xBF\xBF", std::nullopt},
        {"\xF4\x90\x80\x80", std::nullopt},
        {"\xF8\x88\x80\x80\x80", std::nullopt},
        {"\xFF", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.bytes), c.units) << testing::PrintToString(c.bytes);
}

TEST(Utf8, EncodesUtf16WithItsSurrogatesPaired)
{
    EXPECT_EQ(Utf16ToUtf8(u""), "");
    EXPECT_EQ(Utf16ToUtf8(u"a\u00D7\u5370\U0001F600"), "a\xC3\x97\xE5\x8D\xB0\xF0\x9F\x98\x80");
    // U+1F600 is the pair D83D DE00; either half alone, or the two swapped, is refused.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, 0xD83D)), std::nullopt);
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00, 0xD83D}), std::nullopt);
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xDC00}), std::nullopt);
}
