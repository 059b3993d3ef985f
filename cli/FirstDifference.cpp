/*
 * Finds the first unequal byte of two strings and turns a byte offset into a line and column by
 * scanning the text before it.
 */
#include "FirstDifference.h"

#include <algorithm>

namespace tolvexc {

std::optional<std::size_t> FirstDifference(std::string_view a, std::string_view b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    // Both must have ended: for "ab" and "abc" only the first has, so the result is 2.
    if (ia == a.end() && ib == b.end())
        return std::nullopt;
    return static_cast<std::size_t>(ia - a.begin());
}

rtl::TextPlace TextPlaceAt(std::string_view text, std::size_t offset, const TextEncoding& encoding)
{
    const std::string_view before = text.substr(0, offset);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lineEnd = before.rfind('\n');
    std::size_t lineStart = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    if (lineStart == 0 && encoding.Utf8() && before.starts_with(TextEncoding::ByteOrderMark))
        lineStart = TextEncoding::ByteOrderMark.size();
    const std::size_t column = 1 + encoding.Characters(before.substr(std::min(lineStart, before.size())));
    return {static_cast<std::int32_t>(line), static_cast<std::int32_t>(column)};
}

}  // namespace tolvexc
