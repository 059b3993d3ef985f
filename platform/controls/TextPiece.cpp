#include "TextPiece.h"

#include <algorithm>

namespace platform {

namespace {

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// Wine's control appends text at about one second a megabyte whatever the
// length of the text already in, plus a few hundredths of a second a piece
// for the requests around it and the timer's turn. Each piece is sized by
// the time the last one took, so that one takes about a fifth of a second:
// the window stays that long without answering, and the whole text comes in
// near the time of a single load. A piece is at least 64 K units and at
// most twice the last one (and a megabyte), so that a slow piece does not
// stall the load and a quick one does not make the next one huge.
constexpr double pieceSeconds = 0.2;
constexpr std::size_t smallestPiece = 64 * 1024;
constexpr std::size_t largestPiece = 1024 * 1024;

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

std::size_t NextPieceLimit(std::size_t length, double seconds)
{
    const std::size_t largest = std::clamp(2 * length, smallestPiece, largestPiece);
    if (seconds * static_cast<double>(largest) <= pieceSeconds * static_cast<double>(length))
        return largest;
    const auto timed = static_cast<std::size_t>(static_cast<double>(length) * pieceSeconds / seconds);
    return std::clamp(timed, smallestPiece, largest);
}

}  // namespace platform
