// The marked characters in the control's own units: which kind of mark each
// character gets, what a control character shows, and which characters
// count as the blank tail of a line.
#include "MarkCharacters.h"

#include <gtest/gtest.h>

using namespace components;

TEST(MarkCharacters, EachCharacterHasItsKindAsOneUnit)
{
    const struct {
        wchar_t unit;
        TMarkKind kind;
        bool blank;
    } cases[] = {
        {L'\r', mkCrLf, false}, {L'\n', mkCrLf, false},
        {L'\t', mkTab, true},   {L' ', mkSSp, true},
        {0x3000, mkDSp, false},  // the full-width space: one unit, and no blank
        {0x00, mkCtrl, true},   {0x01, mkCtrl, true},  {0x1A, mkCtrl, true}, {0x1B, mkCtrl, true},
        {0x1F, mkCtrl, true},   {0x0B, mkCtrl, true},  {0x0C, mkCtrl, true},
        {0x21, mkNone, false},  {L'A', mkNone, false}, {0x7F, mkNone, false}, {0xA0, mkNone, false},
        {0x3001, mkNone, false}, {0x25A1, mkNone, false},
        {0xD83D, mkNone, false}, {0xDE00, mkNone, false},  // the units of a surrogate pair
        {0xDC81, mkNone, false}, {0xDCE9, mkNone, false},  // bytes of code page 932 the control keeps
        {0x8140, mkNone, false},  // the code page's bytes of the full-width space, read as one unit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.unit));
        EXPECT_EQ(MarkKindOf(c.unit), c.kind);
        EXPECT_EQ(IsBlank(c.unit), c.blank);
        EXPECT_EQ(IsLineEnd(c.unit), c.kind == mkCrLf);
    }
}

TEST(MarkCharacters, AControlCharacterShowsTheCharacter0x40AboveIt)
{
    const struct {
        wchar_t unit, glyph;
    } cases[] = {{0x00, L'@'}, {0x01, L'A'}, {0x1A, L'Z'}, {0x1B, L'['}, {0x1C, L'\\'}, {0x1F, L'_'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.unit));
        EXPECT_EQ(CtrlGlyph(c.unit), c.glyph);
    }
}
