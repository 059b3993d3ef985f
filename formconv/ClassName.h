// How long a class name may be. A length byte of 0xF0 or more at the start of
// an object record is read as a prefix, so no longer name can be read back
// from a stream; and the resource header of a binary form file, built in an
// 80-byte buffer, holds at most 70 bytes of the root object's name.
#pragma once

#include "ValueTag.h"

#include "rtl/Raise.h"

#include <cstddef>
#include <string_view>

namespace formconv {

constexpr std::size_t MaxClassNameLength = PrefixMarker - 1;
constexpr std::size_t MaxResourceNameLength = 70;

// Fails with EWriteError when the name is longer than the limit.
inline void CheckClassName(std::string_view name, std::size_t limit)
{
    if (name.size() > limit)
        rtl::Raise<rtl::EWriteError>(rtl::SClassNameTooLong, name, static_cast<int>(limit));
}

}  // namespace formconv
