// Pictures of what was drawn, for comparing with small pictures written out
// in the tests: a device bitmap in a memory DC (or a copy of a window's
// client area) read back with GetDIBits, one character a pixel by a legend;
// and bitmaps painted from such pictures.
#pragma once

#include "Bitmap.h"
#include "GdiObject.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace pixels {

using platform::TBitmapHandle;
using platform::TClientDC;
using platform::TMemoryDC;
using platform::TSelectObject;

// Which character stands for which colour; any other colour shows as '?'.
using TLegend = std::vector<std::pair<char, COLORREF>>;
// Rows of characters, from the top.
using TPicture = std::vector<std::string>;

const COLORREF white = RGB(255, 255, 255);
const COLORREF black = RGB(0, 0, 0);
const COLORREF red = RGB(255, 0, 0);
const COLORREF lime = RGB(0, 255, 0);
const COLORREF blue = RGB(0, 0, 255);
const COLORREF olive = RGB(128, 128, 0);
const TLegend legend = {{'.', white}, {'K', black}, {'R', red}, {'G', lime}, {'B', blue}, {'O', olive}};

// A bitmap of the picture in the colours of the legend.
inline void Paint(platform::TBitmap& bitmap, const TPicture& picture, platform::TPixelFormat format)
{
    bitmap.SetPixelFormat(format);
    bitmap.SetSize(static_cast<int>(picture[0].size()), static_cast<int>(picture.size()));
    for (std::size_t y = 0; y < picture.size(); ++y)
        for (std::size_t x = 0; x < picture[y].size(); ++x)
            for (const auto& [symbol, color] : legend)
                if (picture[y][x] == symbol)
                    bitmap.Canvas().SetPixels(static_cast<int>(x), static_cast<int>(y), color);
}

class TSurface {
public:
    TSurface(int width, int height, COLORREF fill) : width_(width), height_(height)
    {
        const TClientDC screen(nullptr);
        bitmap_.Reset(CreateCompatibleBitmap(screen.Get(), width, height));
        selected_.emplace(dc_.Get(), bitmap_.Get());
        Fill(fill);
    }

    // What a window shows in a rectangle of its client area.
    TSurface(HWND window, const RECT& area) : TSurface(area.right - area.left, area.bottom - area.top, RGB(0, 0, 0))
    {
        const TClientDC dc(window);
        BitBlt(dc_.Get(), 0, 0, width_, height_, dc.Get(), area.left, area.top, SRCCOPY);
    }

    HDC DC() const { return dc_.Get(); }

    void Fill(COLORREF color)
    {
        const platform::TBrushHandle brush(CreateSolidBrush(color));
        const RECT all{0, 0, width_, height_};
        FillRect(dc_.Get(), &all, brush.Get());
    }

    // The colours, row by row from the top.
    std::vector<COLORREF> Colors()
    {
        GdiFlush();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        std::vector<DWORD> words(static_cast<std::size_t>(width_ * height_));
        // GDI reads a bitmap's bits only while no DC has it selected.
        selected_.reset();
        GetDIBits(dc_.Get(), bitmap_.Get(), 0, static_cast<UINT>(height_), words.data(), &info, DIB_RGB_COLORS);
        selected_.emplace(dc_.Get(), bitmap_.Get());
        std::vector<COLORREF> colors;
        for (DWORD word : words)
            colors.push_back(RGB(word >> 16 & 0xFF, word >> 8 & 0xFF, word & 0xFF));
        return colors;
    }

    COLORREF Pixel(int x, int y) { return Colors()[static_cast<std::size_t>(y * width_ + x)]; }

    TPicture Picture(const TLegend& legend = pixels::legend)
    {
        const std::vector<COLORREF> colors = Colors();
        TPicture rows(static_cast<std::size_t>(height_), std::string(static_cast<std::size_t>(width_), '?'));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                for (const auto& [symbol, color] : legend)
                    if (colors[static_cast<std::size_t>(y * width_ + x)] == color)
                        rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = symbol;
        return rows;
    }

private:
    int width_;
    int height_;
    TMemoryDC dc_;
    TBitmapHandle bitmap_;
    std::optional<TSelectObject> selected_;
};

}  // namespace pixels
