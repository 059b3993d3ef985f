// The tool button's pictures as plain data: the rows of a 32-bit picture,
// whose pixels are words 0x00RRGGBB (blue in the low byte), and the move of
// a colour value 0x00BBGGRR into that order and back.
#pragma once

#include <cstdint>
#include <vector>

namespace components {

using TPixel = std::uint32_t;

// The colour bits of a pixel; the top byte takes no part in any comparison.
constexpr TPixel rgbBits = 0x00FFFFFF;

// The rows of a picture, row 0 at the top; they point into the bitmap or
// vector that owns the pixels.
template <typename Word>
struct TPixelRowsOf {
    int width = 0;
    std::vector<Word*> rows;

    int Height() const { return static_cast<int>(rows.size()); }
    Word& At(int x, int y) const { return rows[static_cast<std::size_t>(y)][x]; }
};
using TPixelRows = TPixelRowsOf<TPixel>;
using TConstPixelRows = TPixelRowsOf<const TPixel>;

constexpr int RedOf(TPixel p) { return static_cast<int>(p >> 16 & 0xFF); }
constexpr int GreenOf(TPixel p) { return static_cast<int>(p >> 8 & 0xFF); }
constexpr int BlueOf(TPixel p) { return static_cast<int>(p & 0xFF); }
constexpr TPixel MakePixel(int red, int green, int blue)
{
    return static_cast<TPixel>(red) << 16 | static_cast<TPixel>(green) << 8 | static_cast<TPixel>(blue);
}

// A colour value 0x00BBGGRR (red in the low byte) as a pixel, and back.
constexpr TPixel RgbToPixel(std::uint32_t rgb)
{
    return MakePixel(static_cast<int>(rgb & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb >> 16 & 0xFF));
}
constexpr std::uint32_t PixelToRgb(TPixel pixel)
{
    return static_cast<std::uint32_t>(RedOf(pixel)) | static_cast<std::uint32_t>(GreenOf(pixel)) << 8 |
           static_cast<std::uint32_t>(BlueOf(pixel)) << 16;
}

}  // namespace components
