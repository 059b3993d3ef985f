// Drawing on a device context that the canvas does not own: a font and a
// brush colour that are selected for each operation and put back after it.
#pragma once

#include "Color.h"
#include "Font.h"

#include <string_view>
#include <windows.h>

namespace platform {

class TCanvas {
public:
    explicit TCanvas(HDC dc) : dc_(dc) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    HDC Handle() const { return dc_; }
    TFont& Font() { return font_; }
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color) { brushColor_ = color; }

    void FillRect(const RECT& rect);
    // DrawTextW with the canvas font in its colour, on a transparent background.
    void DrawText(std::wstring_view text, RECT& rect, UINT format);
    SIZE TextExtent(std::wstring_view text);

private:
    HDC dc_;
    TFont font_;
    TColor brushColor_ = clWhite;
};

}  // namespace platform
