// The characters the memo marks, as its control holds them: UTF-16 units, a
// line end one CR (a LF the control takes from elsewhere, it marks alike).
// A full-width space is the one unit U+3000; a control character is one unit
// below 0x20. No unit of a surrogate pair, nor any byte that the control
// keeps as U+DC00 + byte, is a marked character, so the units are examined
// one by one.
#pragma once

namespace components {

// The kinds of mark, in the order of the memo's marks: the kinds of marked
// character, and the end of the text.
enum TMarkKind { mkNone, mkCrLf, mkCtrl, mkDSp, mkSSp, mkTab, mkEot };

// mkNone for a character without a mark; never mkEot.
TMarkKind MarkKindOf(wchar_t unit);
// What a control character shows: the character 0x40 above it (0x01 shows
// as A, 0x1B as '[').
wchar_t CtrlGlyph(wchar_t unit);
bool IsLineEnd(wchar_t unit);
// A blank or control character that may stand between the caret and the
// line end, where typing moves the marks: code 0x20 or below, a line end
// excluded.
bool IsBlank(wchar_t unit);

}  // namespace components
