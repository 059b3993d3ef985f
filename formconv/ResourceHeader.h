// The 16-bit resource header that wraps a binary form stream into a binary
// form file: 0xFF, type 10, the upper-cased class name with a zero byte,
// memory flags 0x1030 and the data size.
#pragma once

#include "rtl/BufferedWriter.h"
#include "rtl/Stream.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace formconv {

// Checks that the stream begins with a form resource header and leaves it at
// the first byte of the binary form stream. The stream must seek relative to
// its position. Fails with EInvalidImage.
void SkipResourceHeader(rtl::TStream& stream);

// Writes into the header the size of the stream that began at dataStart and
// ends at the writer's position (see TBufferedWriter::Overwrite).
void WriteResourceDataSize(rtl::TBufferedWriter& output, std::int64_t dataStart);

// The header for the root object's class name and the size of the stream
// (signature included). A class name of more than 70 bytes fails with
// EWriteError: it would not fit the header.
std::string ResourceHeaderFor(std::string_view className, std::uint32_t dataSize);

// The same for a complete binary form stream, whose root object's class name
// it finds.
std::string BuildResourceHeader(std::string_view binaryFormStream);

}  // namespace formconv
