#include "rtl/AsciiCase.h"

#include <gtest/gtest.h>

// Only the two cases of one ASCII letter match: bytes that differ in the
// same bit but are no letters do not.
TEST(AsciiCase, SameTextFoldsOnlyAsciiLetters)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"end", "END", true},      {"oBjEcT", "Object", true}, {"az", "AZ", true},   {"", "", true},
        {"a_1", "A_1", true},      {"@", "`", false},          {"[", "{", false},    {"]", "}", false},
        {"_", "\x7F", false},      {"\xC1", "\xE1", false},    {"1", "\x11", false}, {"end", "ENDS", false},
        {"end", "ENE", false},     {"\xE9", "\xE9", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rtl::SameTextAscii(c.a, c.b), c.same) << c.a << " " << c.b;
        EXPECT_EQ(rtl::SameTextAscii(c.b, c.a), c.same) << c.b << " " << c.a;
    }
}
