// Which of the three forms a file holds, read from its first bytes:
// FF 0A 00 begins a binary form file (a resource header of type 10), "TPF0"
// a bare binary form stream, and anything else is taken for text.
#pragma once

#include <string_view>

namespace tolvexc {

enum class FormKind { ResourceFile, BareStream, Text };

// Needs the first 4 bytes, or all of a shorter input.
FormKind DetectFormKind(std::string_view firstBytes);

inline bool IsBinary(FormKind kind)
{
    return kind != FormKind::Text;
}

}  // namespace tolvexc
