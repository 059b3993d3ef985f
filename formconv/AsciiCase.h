// Comparison of keywords and identifiers of the form formats: only the ASCII
// letters a-z and A-Z are folded, every other byte must match exactly.
#pragma once

#include <string_view>

namespace formconv {

constexpr char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool SameTextAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    return true;
}

}  // namespace formconv
