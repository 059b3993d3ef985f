/*
 * Tests the two helpers that show a source line in an error message: one takes a line out of a
 * text by number, the other prints it in UTF-8 with a caret beneath the faulty column.
 */
#include "SourceExcerpt.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvexc;

TEST(SourceExcerpt, ShowsTheLineWithACaretUnderTheColumnAsATerminalShowsIt)
{
    const rtl::CodePage shiftJis = rtl::CodePage::FromNumber(932);
    const std::string utf8Start = "\xEF\xBB\xBF";
    struct Case {
        const char* what;
        std::string line;
        // Counts characters from 1, not bytes or cells. In the double-byte case column 12 is the
        // question mark: nine narrow characters and two of two cells stand before it, so the caret
        // follows 13 spaces.
        std::int32_t column;
        // A byte-order mark here makes the line read as UTF-8 instead of the code page passed
        // beside it.
        std::string textStart;
        std::string expected;
    } const cases[] = {
        {"the first character", "object A: TA", 1, "", "object A: TA\n^\n"},
        {"the last character", "  Tag = 1x", 10, "", "  Tag = 1x\n         ^\n"},
        {"after the line's end", "  Tag =", 8, "", "  Tag =\n       ^\n"},
        {"after a tab, kept", "\tTag = ?", 8, "", "\tTag = ?\n\t      ^\n"},
        // "表示" in code page 932, shown in UTF-8; each character two cells.
        {"after double-byte characters", "  S = '\x95\x5C\x8E\xA6' ?", 12, "",
         "  S = '表示' ?\n             ^\n"},
        {"after UTF-8 wide and narrow characters", "  S = '表é' ?", 12, utf8Start, "  S = '表é' ?\n            ^\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceExcerpt(c.line, c.column, TextEncoding(c.textStart, shiftJis)), c.expected) << c.what;
}

TEST(SourceExcerpt, TakesALineOfATextWithoutItsLineEndOrTheByteOrderMark)
{
    const std::string text = "\xEF\xBB\xBFobject A: TA\r\n  Tag = 1\r\nend";
    EXPECT_EQ(LineOfText(text, 1), "object A: TA");
    EXPECT_EQ(LineOfText(text, 2), "  Tag = 1");
    EXPECT_EQ(LineOfText(text, 3), "end");
    EXPECT_EQ(LineOfText(text, 4), std::nullopt);
}
