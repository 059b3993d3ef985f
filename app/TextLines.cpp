/*
 * Finds lines by CR alone and counts columns in UTF-16 units, so a surrogate pair takes two
 * columns.
 */
#include "TextLines.h"

#include <algorithm>

TLineColumn LineColumnAfter(std::wstring_view textBefore)
{
    const std::size_t lastEnd = textBefore.rfind(L'\r');
    const std::size_t lineStart = lastEnd == std::wstring_view::npos ? 0 : lastEnd + 1;
    return {LineCountOf(textBefore), static_cast<int>(textBefore.size() - lineStart) + 1};
}

int LineCountOf(std::wstring_view text) { return static_cast<int>(std::count(text.begin(), text.end(), L'\r')) + 1; }

int LineStartOf(std::wstring_view text, int line)
{
    std::size_t start = 0;
    for (int n = 1; n < line; ++n) {
        const std::size_t end = text.find(L'\r', start);
        if (end == std::wstring_view::npos)
            break;
        start = end + 1;
    }
    return static_cast<int>(start);
}
