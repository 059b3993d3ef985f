// The flag word of the word-wrap request: how the punctuation mode and the
// mode bits are read from it and written into it.
#include "WrapFlags.h"

#include <gtest/gtest.h>

using namespace components;

TEST(WrapFlags, ThePunctuationModeReadsLevel1BeforeCustomAndLevel2Otherwise)
{
    const struct {
        TWrapFlags flags;
        TPunctuationMode mode;
    } cases[] = {
        {0x000, wbfLevel2},  // a fresh option
        {0x080, wbfLevel1}, {0x0F0, wbfLevel1}, {0x280, wbfLevel1},
        {0x100, wbfLevel2}, {0x180, wbfLevel2},  // both levels: level 2
        {0x200, wbfCustom}, {0x270, wbfCustom},
        {0x300, wbfLevel2}, {0x380, wbfLevel2},  // custom with a level: that level, or level 2
        {0x070, wbfLevel2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(PunctuationModeOf(c.flags), c.mode);
    }
}

TEST(WrapFlags, WritingAPunctuationModeReplacesThePunctuationBitsOnly)
{
    const struct {
        TWrapFlags flags;
        TPunctuationMode mode;
        TWrapFlags written;
    } cases[] = {
        {0x000, wbfLevel1, 0x080}, {0x000, wbfLevel2, 0x100}, {0x000, wbfCustom, 0x200},
        {0x070, wbfCustom, 0x270}, {0x380, wbfLevel1, 0x080}, {0x180, wbfLevel2, 0x100},
        {0x110, wbfLevel2, 0x110},  // already so: the same word
        {0x410, wbfLevel1, 0x490},  // bits outside both groups stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(WithPunctuationMode(c.flags, c.mode), c.written);
    }
}

TEST(WrapFlags, WordWrapModesAreTheModeBitsAndAFreshWordTurnsCustom)
{
    const TWordWrapModes wrap = 1u << wbfWordWrap, brk = 1u << wbfWordBreak, overflow = 1u << wbfOverflow;
    EXPECT_EQ(WordWrapModesOf(0x000), 0u);
    EXPECT_EQ(WordWrapModesOf(0x010), wrap);
    EXPECT_EQ(WordWrapModesOf(0x020), brk);
    EXPECT_EQ(WordWrapModesOf(0x1C0), overflow);
    EXPECT_EQ(WordWrapModesOf(0x3F0), wrap | brk | overflow);

    const struct {
        TWrapFlags flags;
        TWordWrapModes modes;
        TWrapFlags written;
    } cases[] = {
        {0x000, wrap, 0x210},  // a fresh option takes the custom mode
        {0x000, 0, 0x000},     // nothing to change: stays fresh
        {0x100, wrap | overflow, 0x150},
        {0x170, brk, 0x120},
        {0x080, 0, 0x080},
        {0x0B0, wrap | brk, 0x0B0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(WithWordWrapModes(c.flags, c.modes), c.written);
    }
}
