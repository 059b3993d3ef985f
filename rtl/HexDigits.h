// Bytes as hexadecimal text, two upper-case digits a byte, written in place
// from a table of the 256 pairs.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

namespace rtl {

// Eight bytes a round written out one by one, so that the loop's own steps
// count little; returns the end.
inline char* WriteHex(const unsigned char* bytes, std::size_t count, char* out)
{
    static constexpr auto HexPairs = [] {
        constexpr char Digits[] = "0123456789ABCDEF";
        std::array<char, 512> pairs{};
        for (std::size_t b = 0; b < 256; ++b) {
            pairs[2 * b] = Digits[b >> 4];
            pairs[2 * b + 1] = Digits[b & 0x0F];
        }
        return pairs;
    }();
    auto pair = [&](std::size_t i) { std::memcpy(out + 2 * i, &HexPairs[2 * std::size_t{bytes[i]}], 2); };
    for (; count >= 8; count -= 8, bytes += 8, out += 16) {
        pair(0), pair(1), pair(2), pair(3);
        pair(4), pair(5), pair(6), pair(7);
    }
    for (std::size_t i = 0; i < count; ++i)
        pair(i);
    return out + 2 * count;
}

}  // namespace rtl
