// ASCII case folding for keywords, identifiers, class names and file name
// extensions: only the letters a-z and A-Z are folded, every other byte
// stays as it is.
#pragma once

#include <cstddef>
#include <string_view>

namespace rtl {

constexpr char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Equal but for the case of ASCII letters; the lengths must be equal.
constexpr bool SameTextAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // Two different bytes are one letter in its two cases when they differ
    // only in the bit of the case and that bit set makes a small letter.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        const auto small = static_cast<unsigned char>(a[i] | 0x20);
        if ((a[i] ^ b[i]) != 0x20 || small < 'a' || small > 'z')
            return false;
    }
    return true;
}

}  // namespace rtl
