// The plain data of a form's picture: rectangles in pixels of the picture
// and colours as red, green and blue.
#pragma once

#include <cstdint>

namespace formpicture {

struct TRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    // Smaller by the edges given, never below an empty rectangle.
    TRect Inset(int left, int top, int right, int bottom) const;
    TRect Inset(int all) const { return Inset(all, all, all, all); }
    TRect Moved(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    bool Contains(int px, int py) const { return px >= x && py >= y && px < Right() && py < Bottom(); }

    friend bool operator==(const TRect&, const TRect&) = default;
};

// 0xRRGGBB.
struct TRgb {
    std::uint32_t value = 0;

    std::uint8_t Red() const { return static_cast<std::uint8_t>(value >> 16); }
    std::uint8_t Green() const { return static_cast<std::uint8_t>(value >> 8); }
    std::uint8_t Blue() const { return static_cast<std::uint8_t>(value); }

    friend bool operator==(const TRgb&, const TRgb&) = default;
};

}  // namespace formpicture
