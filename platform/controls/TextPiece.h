// Where a large text is cut to go into an editor a piece at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The length of the text's first piece of at most limit units (limit > 1):
// up to its last line end (a CR) within the limit, or where no line end is,
// at the limit but never between the halves of a surrogate pair.
std::size_t PieceLength(std::wstring_view text, std::size_t limit);

// The most that the next piece may take after a piece of that many units
// took that many seconds to go in.
std::size_t NextPieceLimit(std::size_t length, double seconds);

}  // namespace platform
