#include "MarkGlyphs.h"

#include "FontFaces.h"

#include <windows.h>

using namespace platform;

namespace components {

namespace {

const wchar_t symbolFace[] = L"Symbol";
const wchar_t gothicFace[] = L"MS\x30B4\x30B7\x30C3\x30AF";  // MSゴシック
const wchar_t fullWidthBox = 0x25A1;

// A code of the symbol face, and the character it stands for.
struct TSymbolCode {
    unsigned char code;
    wchar_t character;
};
constexpr TSymbolCode leftArrow{0xAC, 0x2190}, downArrow{0xAF, 0x2193}, spaceDot{0xA0, 0xFF65}, greater{'>', '>'};
constexpr TSymbolCode symbolCodes[] = {leftArrow, downArrow, spaceDot, greater};

// A symbol face's glyphs are the characters of the private-use area from U+F000.
wchar_t SymbolFaceCharacter(unsigned char code) { return static_cast<wchar_t>(0xF000 + code); }

bool SymbolFaceDraws()
{
    static const bool draws = [] {
        std::wstring codes;
        for (const TSymbolCode& each : symbolCodes)
            codes += SymbolFaceCharacter(each.code);
        return FontFaceHasGlyphs(symbolFace, SYMBOL_CHARSET, codes);
    }();
    return draws;
}

// The first face that draws the Gothic marks and what the symbol marks
// stand for; the named one when none does.
const std::wstring& GothicFace()
{
    static const std::wstring face = [] {
        std::wstring glyphs{fullWidthBox, CtrlGlyph(0x00), CtrlGlyph(0x1F)};
        for (const TSymbolCode& each : symbolCodes)
            glyphs += each.character;
        for (const wchar_t* name : {gothicFace, L"\xFF2D\xFF33 \x30B4\x30B7\x30C3\x30AF", L"MS Gothic", L"IPAGothic"})
            if (FontFaceHasGlyphs(name, SHIFTJIS_CHARSET, glyphs))
                return std::wstring(name);
        return std::wstring(gothicFace);
    }();
    return face;
}

TMarkGlyph Gothic(wchar_t character) { return {GothicFace(), false, std::wstring(1, character)}; }

TMarkGlyph Symbol(const TSymbolCode& symbol)
{
    if (SymbolFaceDraws())
        return {symbolFace, true, std::wstring(1, SymbolFaceCharacter(symbol.code))};
    return Gothic(symbol.character);
}

}  // namespace

TMarkGlyph MarkGlyph(TMarkKind kind, wchar_t character)
{
    switch (kind) {
    case mkDSp: return Gothic(fullWidthBox);
    case mkCtrl: return Gothic(CtrlGlyph(character));
    case mkCrLf: return Symbol(downArrow);
    case mkSSp: return Symbol(spaceDot);
    case mkEot: return Symbol(leftArrow);
    default: return Symbol(greater);
    }
}

}  // namespace components
