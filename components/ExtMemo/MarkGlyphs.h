// The glyphs of the memo's marks and the faces that draw them. Line ends,
// tabs, half-width spaces and the end of the text are codes of the symbol
// face "Symbol"; full-width spaces and control characters are characters of
// the Japanese Gothic face "MSゴシック". Where a face is not installed or
// lacks the glyphs, the first installed Japanese Gothic face that has them
// draws them ("ＭＳ ゴシック", "MS Gothic", "IPAGothic"), a symbol code as the
// character it stands for: an arrow down for a line end, '>' for a tab, a
// half-width middle dot for a half-width space, an arrow left for the end of
// the text.
#pragma once

#include "MarkCharacters.h"

#include <string>

namespace components {

struct TMarkGlyph {
    std::wstring face;
    // The face is a symbol face, made with its own charset; else the glyph
    // takes the charset of the memo's font.
    bool symbol;
    std::wstring text;
};

// The glyph of a kind of mark; for a control character, of that character.
TMarkGlyph MarkGlyph(TMarkKind kind, wchar_t character);

}  // namespace components
