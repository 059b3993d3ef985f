// The 16-bit resource header that wraps a binary form stream into a binary
// form file: 0xFF, type 10, the upper-cased class name with a zero byte,
// memory flags 0x1030 and the data size.
#pragma once

#include "rtl/Stream.h"

#include <string>
#include <string_view>

namespace formconv {

// Checks that the stream begins with a form resource header and leaves it at
// the first byte of the binary form stream. The stream must seek relative to
// its position. Fails with EInvalidImage.
void SkipResourceHeader(rtl::TStream& stream);

// The header for a complete binary form stream (signature included), built
// from the root object's class name and the stream's size. A class name of
// more than 70 bytes fails with EWriteError: it would not fit the header.
std::string BuildResourceHeader(std::string_view binaryFormStream);

}  // namespace formconv
