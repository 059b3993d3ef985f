/*
 * Writes indentation of any depth in pieces of one block of 64 blanks: level 40 goes out as 64
 * bytes, then 16.
 */
#include "TextLines.h"

#include <algorithm>
#include <string_view>

namespace formconv {

void WriteIndent(rtl::TBufferedWriter& out, int level)
{
    static constexpr std::string_view blanks = "                                                                ";
    for (std::size_t count = 2 * static_cast<std::size_t>(level); count > 0;) {
        const std::size_t n = std::min(count, blanks.size());
        out.Write(blanks.substr(0, n));
        count -= n;
    }
}

}  // namespace formconv
