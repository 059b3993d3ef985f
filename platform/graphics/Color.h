// Colours: an RGB value 0x00BBGGRR, or a system colour 0x80000000 plus the
// system colour index, resolved when drawn.
#pragma once

#include "ClassInfo.h"

#include <cstdint>
#include <windows.h>

namespace platform {

using TColor = std::uint32_t;

// Sets the top bit over the index: COLOR_WINDOW is 5, so clWindow is 0x80000005. The index has to
// fit in the low byte, because ColorToRGB keeps no more than that when it looks the colour up.
constexpr TColor SystemColor(int index) { return 0x80000000u | static_cast<TColor>(index); }

// COLOR_SCROLLBAR is index 0, so this is 0x80000000 and the top bit alone tells it from clBlack.
constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SystemColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SystemColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SystemColor(COLOR_MENU);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SystemColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SystemColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SystemColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SystemColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SystemColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);

// From here on the values are literal, with the top bit clear, so ColorToRGB returns them
// unchanged up to clWhite.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
// Red is the lowest byte and blue the highest of the three, the reverse of the 0xRRGGBB order used
// on the web; 0xFF0000 is therefore clBlue.
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
// A marker rather than a shade: it lies above 0xFFFFFF but has the top bit clear. Compare with it
// before calling ColorToRGB, since the masked result can't be told from clWhite.
constexpr TColor clNone = 0x1FFFFFFF;
// Also a marker outside the 24-bit range. Its low three bytes are zero, so after ColorToRGB it
// can't be told from clBlack.
constexpr TColor clDefault = 0x20000000;

// The RGB value of a colour; system colours are asked of the system now.
COLORREF ColorToRGB(TColor color);

// Colour names as a description writes them ("clBtnFace").
TIdentTable ColorIdents();

}  // namespace platform
