#include "FirstDifference.h"

#include "Messages.h"

#include "rtl/AsciiCase.h"

#include <algorithm>
#include <charconv>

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
    char hex[16];
    char* end = std::to_chars(hex, hex + sizeof hex, offset, 16).ptr;
    std::transform(hex, end, hex, rtl::AsciiUpper);
    return Message(MAtOffset, offset, std::string_view(hex, static_cast<std::size_t>(end - hex)));
}

std::string DescribeTextPosition(std::string_view text, std::size_t offset)
{
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return Message(MAtTextPosition, line, column);
}

}  // namespace tolvexc
