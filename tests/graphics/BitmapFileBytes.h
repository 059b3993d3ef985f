// Bitmap files written out byte by byte, as a writer of 40-byte headers lays
// them out, for the tests of the format and of the bitmaps read from it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace bitmapfilebytes {

constexpr std::uint32_t rgbRows = 0;
constexpr std::uint32_t bitFieldRows = 3;

inline void Put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// A file as a writer of 40-byte headers lays it out.
struct TFileSpec {
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative: top-down
    std::uint16_t bits = 24;
    std::uint32_t compression = rgbRows;
    std::vector<std::uint32_t> palette = {};
    std::array<std::uint32_t, 3> masks{};
    std::uint32_t colorsUsed = 0;
    std::uint32_t imageSize = 0;
    std::int32_t pixelsPerMeter = 0;
    std::uint32_t gap = 0;  // bytes between the colour table and the rows
    std::string rows = {};  // as stored; empty: a pattern of bytes
};

inline std::size_t Stride(std::int32_t width, std::uint16_t bits)
{
    return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}

inline std::string Rows(const TFileSpec& spec)
{
    if (!spec.rows.empty())
        return spec.rows;
    const std::size_t size = Stride(spec.width, spec.bits) * static_cast<std::size_t>(std::abs(spec.height));
    std::string rows(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        rows[i] = static_cast<char>(i * 37 + 11);
    return rows;
}

inline std::string FileBytes(const TFileSpec& spec)
{
    const bool bitFields = spec.compression == bitFieldRows;
    const std::uint32_t rowsOffset =
        14 + 40 + (bitFields ? 12 : 0) + 4 * static_cast<std::uint32_t>(spec.palette.size()) + spec.gap;
    const std::string rows = Rows(spec);
    std::string out = "BM";
    Put(out, rowsOffset + static_cast<std::uint32_t>(rows.size()), 4);
    Put(out, 0, 4);
    Put(out, rowsOffset, 4);
    Put(out, 40, 4);
    Put(out, static_cast<std::uint32_t>(spec.width), 4);
    Put(out, static_cast<std::uint32_t>(spec.height), 4);
    Put(out, 1, 2);
    Put(out, spec.bits, 2);
    Put(out, spec.compression, 4);
    Put(out, spec.imageSize, 4);
    Put(out, static_cast<std::uint32_t>(spec.pixelsPerMeter), 4);
    Put(out, static_cast<std::uint32_t>(spec.pixelsPerMeter), 4);
    Put(out, spec.colorsUsed, 4);
    Put(out, 0, 4);
    if (bitFields)
        for (std::uint32_t mask : spec.masks)
            Put(out, mask, 4);
    for (std::uint32_t color : spec.palette)
        Put(out, color, 4);
    return out + std::string(spec.gap, '\x5A') + rows;
}

inline std::vector<std::uint32_t> Gray(std::size_t count)
{
    std::vector<std::uint32_t> palette(count);
    for (std::size_t i = 0; i < count; ++i)
        palette[i] = static_cast<std::uint32_t>(i * 0x010101 * (255 / (count - 1)));
    return palette;
}

}  // namespace bitmapfilebytes
