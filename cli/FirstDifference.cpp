#include "FirstDifference.h"

#include <algorithm>
#include <cstdio>

namespace tolvexc {

std::optional<std::size_t> FirstDifference(std::string_view a, std::string_view b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() && ib == b.end())
        return std::nullopt;
    return static_cast<std::size_t>(ia - a.begin());
}

std::string DescribeOffset(std::size_t offset)
{
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%zX", offset);
    return "offset " + std::to_string(offset) + " (" + hex + ")";
}

std::string DescribeTextPosition(std::string_view text, std::size_t offset)
{
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace tolvexc
