#include "rtl/TemporaryName.h"
#include "rtl/Utf8.h"

#include <gtest/gtest.h>

// A name that leaves room for the mark and the suffix is kept whole; a
// longer one is cut so that the temporary name takes no more bytes of UTF-8
// than the name itself, at a character's start.
TEST(TemporaryName, CutsOnlyANameWithoutRoomForTheSuffix)
{
    const std::string suffix = ".tolvexc-12345-67.tmp";
    struct Case {
        const char* name;
        std::string bytes;
        bool whole;
    };
    const Case cases[] = {
        {"a short name", "Form1.dfm", true},
        {"just room", std::string(255 - 1 - suffix.size(), 'n'), true},
        {"one byte short of room", std::string(255 - suffix.size(), 'n'), false},
        {"255 bytes", std::string(255, 'n'), false},
        // Cut 22 bytes from the end: one byte into the first character.
        {"a cut inside a character", std::string(220, 'n') + "\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xBC" + std::string(14, 'n'),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string temporary = rtl::TemporaryName<char>(c.bytes, '.', suffix);
        ASSERT_TRUE(temporary.starts_with('.') && temporary.ends_with(suffix));
        const std::string kept = temporary.substr(1, temporary.size() - 1 - suffix.size());
        EXPECT_EQ(kept == c.bytes, c.whole);
        EXPECT_TRUE(c.bytes.starts_with(kept));
        EXPECT_TRUE(c.whole || temporary.size() <= c.bytes.size());
        EXPECT_TRUE(rtl::IsUtf8(kept));
    }
}

TEST(TemporaryName, CountsEachUnitOfAWideNameAsTheBytesItTakesInUtf8)
{
    const std::u16string suffix = u".12345.tmp";
    struct Case {
        const char* name;
        std::u16string units;
        bool whole;
    };
    const Case cases[] = {
        {"a short name", u"フォーム.dfm", true},
        // 82 units, 246 bytes in UTF-8: no room for the suffix beside it.
        {"characters of three bytes", std::u16string(82, u'フ'), false},
        // Cut 11 units from the end: into the third pair.
        {"a cut inside a surrogate pair",
         std::u16string(70, u'フ') + u"\U0001F600\U0001F600\U0001F600\U0001F600" + std::u16string(8, u'フ'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string temporary = rtl::TemporaryName<char16_t>(c.units, u'~', suffix);
        ASSERT_TRUE(temporary.starts_with(u'~') && temporary.ends_with(suffix));
        const std::u16string kept = temporary.substr(1, temporary.size() - 1 - suffix.size());
        EXPECT_EQ(kept == c.units, c.whole);
        EXPECT_TRUE(c.units.starts_with(kept));
        EXPECT_TRUE(c.whole || rtl::EntryBytes<char16_t>(temporary) <= rtl::EntryBytes<char16_t>(c.units));
        EXPECT_TRUE(rtl::Utf16ToUtf8(kept).has_value());
    }
}
