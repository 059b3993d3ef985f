// The four conversions between binary form files, binary form streams and the
// text form. Each reads its input from the current position and writes to the
// output at its current position; failures are exceptions of the rtl family.
#pragma once

#include "rtl/CodePage.h"
#include "rtl/Stream.h"

namespace formconv {

// A binary form file (resource header and stream) to text. The code page
// decides where long strings may be split between lines.
void ResourceFormToText(rtl::TStream& input, rtl::TStream& output,
                        const rtl::CodePage& codePage = rtl::CodePage::System());

// A bare binary form stream ("TPF0" ...) to text. On failure the output keeps
// the text written up to that point.
void BinaryFormToText(rtl::TStream& input, rtl::TStream& output,
                      const rtl::CodePage& codePage = rtl::CodePage::System());

// Text to a bare binary form stream. On failure the output may hold part of it.
void TextFormToBinary(rtl::TStream& input, rtl::TStream& output);

// Text to a binary form file; on failure nothing at all is written.
void TextFormToResource(rtl::TStream& input, rtl::TStream& output);

}  // namespace formconv
