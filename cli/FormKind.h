// Which form a file holds, read from its first bytes: FF 0A 00 begins a
// binary form file (a resource header of type 10), "TPF0" a bare binary form
// stream, "{" (after blanks) the JSON form, and anything else is taken for
// text.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvexc {

enum class FormKind { ResourceFile, BareStream, Text, Json };

// How many first bytes it needs, or all of a shorter input.
constexpr std::size_t FormKindBytes = 256;
FormKind DetectFormKind(std::string_view firstBytes);

inline bool IsBinary(FormKind kind)
{
    return kind == FormKind::ResourceFile || kind == FormKind::BareStream;
}

}  // namespace tolvexc
