/*
 * Checks the classification of single code points as letter, decimal digit or other through one
 * table, where each row stands alone.
 */
#include "rtl/UnicodeClass.h"

#include <gtest/gtest.h>

using namespace rtl;

// Letters of every script and decimal digits, at the edges of their ranges
// and of the big blocks that the character database gives by their ends.
TEST(UnicodeClass, TellsLettersAndDecimalDigitsFromOtherCharacters)
{
    struct Case {
        char32_t code;
        TUnicodeClass expected;
    };
    // Some rows sit next to a change of class: U+D7A3 ends the Hangul syllables, so U+D7A4 is
    // Other, and the signs U+00D7 and U+00F7 lie among Latin letters. The last two values are
    // built from numbers because a character literal can name neither a surrogate nor a code point
    // above U+10FFFF; both must give Other.
    const Case cases[] = {
        {U'A', TUnicodeClass::Letter},      {U'z', TUnicodeClass::Letter},    {U'0', TUnicodeClass::Digit},
        {U'9', TUnicodeClass::Digit},       {U'_', TUnicodeClass::Other},     {U' ', TUnicodeClass::Other},
        {U'\u00DF', TUnicodeClass::Letter}, {U'\u00D7', TUnicodeClass::Other}, {U'\u00F7', TUnicodeClass::Other},
        {U'\u00AA', TUnicodeClass::Letter}, {U'\u0416', TUnicodeClass::Letter}, {U'\u0661', TUnicodeClass::Digit},
        {U'\u3042', TUnicodeClass::Letter}, {U'\u30FC', TUnicodeClass::Letter}, {U'\u3000', TUnicodeClass::Other},
        {U'\u4E00', TUnicodeClass::Letter}, {U'\u5370', TUnicodeClass::Letter}, {U'\u9FFF', TUnicodeClass::Letter},
        {U'\uAC00', TUnicodeClass::Letter}, {U'\uD7A3', TUnicodeClass::Letter}, {U'\uD7A4', TUnicodeClass::Other},
        {U'\uFF10', TUnicodeClass::Digit},  {U'\uFF71', TUnicodeClass::Letter}, {U'\u2192', TUnicodeClass::Other},
        {U'\u0301', TUnicodeClass::Other},  {U'\U00020000', TUnicodeClass::Letter},
        {U'\U0001F600', TUnicodeClass::Other}, {U'\U0010FFFF', TUnicodeClass::Other},
        {char32_t{0xD800}, TUnicodeClass::Other}, {char32_t{0x110000}, TUnicodeClass::Other},
    };
    // The cast prints the code as a hexadecimal number on failure.
    for (const Case& c : cases)
        EXPECT_EQ(UnicodeClassOf(c.code), c.expected) << std::hex << static_cast<unsigned>(c.code);
}
