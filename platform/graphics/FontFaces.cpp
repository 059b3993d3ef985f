/*
 * Answers whether a face can draw a given text. It first enumerates the face by name, since
 * CreateFontIndirectW would quietly substitute another font for a missing one, then selects the
 * font into a screen DC and looks up the glyphs.
 */
#include "FontFaces.h"

#include "GdiObject.h"

#include <vector>

namespace platform {

namespace {

int CALLBACK CountFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration; one match is enough.
    return 0;
}

bool FaceInstalled(HDC dc, const std::wstring& face)
{
    LOGFONTW wanted{};
    // DEFAULT_CHARSET matches the face in whatever character sets it has.
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, CountFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

bool FontFaceHasGlyphs(const std::wstring& face, BYTE charset, std::wstring_view text)
{
    const TClientDC screen(nullptr);
    if (!FaceInstalled(screen.Get(), face))
        return false;
    LOGFONTW wanted{};
    wanted.lfHeight = -16;
    wanted.lfCharSet = charset;
    lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    const TFontHandle font(CreateFontIndirectW(&wanted));
    if (!font)
        return false;
    // Declared after the font, so it is destroyed first and the font is out of the DC before being
    // deleted.
    const TSelectObject selected(screen.Get(), font.Get());
    std::vector<WORD> glyphs(text.size());
    if (GetGlyphIndicesW(screen.Get(), text.data(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return false;
    // With the flag above, GDI writes 0xFFFF for a character without a glyph.
    for (WORD glyph : glyphs)
        if (glyph == 0xFFFF)
            return false;
    return true;
}

}  // namespace platform
