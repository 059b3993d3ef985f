// The fonts of the Wine prefix, the same in the tests as in the program
// (scripts/wine-fonts): the Japanese faces that forms name render with the
// Japanese fonts that scripts/setup installs, and Wine has the symbol font
// of the caption buttons it draws.
#include "GdiObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The pixels of "ファイルが入っています" in black on white, in a font of the
// face at 15 pixels.
std::vector<std::uint32_t> Rendered(const wchar_t* face)
{
    constexpr int width = 200, height = 20;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const TGdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const TFontHandle font(CreateFontW(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                       DEFAULT_PITCH, face));
    const TMemoryDC dc;
    const TSelectObject selectedBitmap(dc.Get(), bitmap.Get());
    const TSelectObject selectedFont(dc.Get(), font.Get());
    const RECT all{0, 0, width, height};
    const std::wstring text = L"ファイルが入っています";
    SetTextColor(dc.Get(), RGB(0, 0, 0));
    SetBkColor(dc.Get(), RGB(255, 255, 255));
    ExtTextOutW(dc.Get(), 0, 0, ETO_OPAQUE, &all, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    GdiFlush();
    std::vector<std::uint32_t> pixels(width * height);
    std::memcpy(pixels.data(), bits, pixels.size() * sizeof pixels[0]);
    return pixels;
}

}  // namespace

TEST(WindowFonts, JapaneseFacesOfTheFormsRenderWithTheInstalledFonts)
{
    const std::vector<std::uint32_t> proportional = Rendered(L"ＭＳ Ｐゴシック");
    const std::vector<std::uint32_t> fixed = Rendered(L"ＭＳ ゴシック");
    EXPECT_EQ(proportional, Rendered(L"IPAPGothic"));
    EXPECT_EQ(fixed, Rendered(L"IPAGothic"));
    EXPECT_EQ(Rendered(L"MS PGothic"), proportional);
    EXPECT_EQ(Rendered(L"MS UI Gothic"), proportional);
    EXPECT_EQ(Rendered(L"MS Gothic"), fixed);
    // Two faces and not one stand-in for both.
    EXPECT_NE(proportional, fixed);
}

TEST(WindowFonts, TheSymbolFontOfTheCaptionButtonsIsThere)
{
    const TFontHandle font(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET, OUT_DEFAULT_PRECIS,
                                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Marlett"));
    const TMemoryDC dc;
    const TSelectObject selected(dc.Get(), font.Get());
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc.Get(), LF_FACESIZE, face);
    EXPECT_STREQ(face, L"Marlett");
}
