#include "Canvas.h"

namespace platform {

void TCanvas::FillRect(const RECT& rect)
{
    TBrushHandle brush(CreateSolidBrush(ColorToRGB(brushColor_)));
    ::FillRect(dc_, &rect, brush.Get());
}

void TCanvas::DrawText(std::wstring_view text, RECT& rect, UINT format)
{
    TSelectObject font(dc_, font_.Handle());
    const int mode = SetBkMode(dc_, TRANSPARENT);
    const COLORREF color = SetTextColor(dc_, ColorToRGB(font_.Color()));
    ::DrawTextW(dc_, text.data(), static_cast<int>(text.size()), &rect, format);
    SetTextColor(dc_, color);
    SetBkMode(dc_, mode);
}

SIZE TCanvas::TextExtent(std::wstring_view text)
{
    TSelectObject font(dc_, font_.Handle());
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

}  // namespace platform
