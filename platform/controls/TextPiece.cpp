#include "TextPiece.h"

namespace platform {

namespace {

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

std::size_t PieceLength(std::wstring_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    const std::size_t lineEnd = text.rfind(L'\r', limit - 1);
    if (lineEnd != std::wstring_view::npos)
        return lineEnd + 1;
    return IsHighSurrogate(text[limit - 1]) ? limit - 1 : limit;
}

}  // namespace platform
