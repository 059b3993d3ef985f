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
    // Equal bytes, the most common case, are not folded.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    return true;
}

}  // namespace rtl
