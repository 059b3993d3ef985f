/*
 * Sorts single UTF-16 units into the kinds of mark, with no state and no look at neighbouring
 * units.
 */
#include "MarkCharacters.h"

namespace components {

namespace {

constexpr wchar_t ideographicSpace = 0x3000;

}  // namespace

TMarkKind MarkKindOf(wchar_t unit)
{
    switch (unit) {
    case L'\r':
    case L'\n':
        return mkCrLf;
    case L'\t':
        return mkTab;
    case L' ':
        return mkSSp;
    case ideographicSpace:
        return mkDSp;
    default:
        // CR, LF and tab were caught above, so 0x1F gives mkCtrl but 0x09 does not.
        return unit < 0x20 ? mkCtrl : mkNone;
    }
}

wchar_t CtrlGlyph(wchar_t unit) { return static_cast<wchar_t>(unit + 0x40); }

bool IsLineEnd(wchar_t unit) { return unit == L'\r' || unit == L'\n'; }

// Tab counts as blank, U+3000 does not.
bool IsBlank(wchar_t unit) { return unit <= 0x20 && !IsLineEnd(unit); }

}  // namespace components
