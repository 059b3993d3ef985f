// Bitmap files (.bmp): the format of the picture and its rows as the file
// holds them, read with every length checked against the data that is
// there, and written back. Plain data and no system calls: the picture
// itself lives in TBitmap.
#pragma once

#include "rtl/Stream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr std::uint32_t dibRgb = 0;        // pixels as they are (16 bits: 5 bits each of red, green, blue)
constexpr std::uint32_t dibBitFields = 3;  // 16 and 32 bits: the channels where masks say

// The layout of a device-independent bitmap, as its header tells it.
struct TDibFormat {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The first row in memory is the top one (a negative height in the header).
    bool topDown = false;
    // 1, 4, 8, 16, 24 or 32.
    std::uint16_t bitCount = 0;
    std::uint32_t compression = dibRgb;
    // Red, green and blue masks of dibBitFields.
    std::array<std::uint32_t, 3> masks{};
    // The colour table of 1 to 8 bits: RGBQUAD words, 0x00RRGGBB.
    std::vector<std::uint32_t> palette;
    // Kept as read, so that a file read and written again comes back the
    // same; colorsUsed 0 means a full colour table.
    std::uint32_t imageSize = 0;
    std::int32_t xPixelsPerMeter = 0;
    std::int32_t yPixelsPerMeter = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t colorsImportant = 0;

    // Bytes of a row: whole 32-bit words.
    std::size_t Stride() const;
    std::size_t ImageBytes() const { return Stride() * static_cast<std::size_t>(height); }
};

// Reads a bitmap file from the stream's position: its format, and its rows
// in the order of the file (bottom row first unless topDown). Headers of
// 12, 40, 52, 56, 108 and 124 bytes, 1 to 32 bits, uncompressed or with bit
// fields. Fails with rtl::EInvalidGraphic: not a bitmap, a header that
// contradicts itself, data that ends before the rows do, or a compression
// that is not read.
TDibFormat ReadBitmapFile(rtl::TStream& stream, std::string& rows);

// Writes a file of a 40-byte header, the masks or the colour table, and rows
// (format.ImageBytes() of them).
void WriteBitmapFile(rtl::TStream& stream, const TDibFormat& format, const void* rows);

}  // namespace platform
