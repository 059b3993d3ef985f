// The lines of the text form, written through a buffered writer: CR LF line
// ends, and two blanks an indentation level.
#pragma once

#include "rtl/BufferedWriter.h"

namespace formconv {

inline void WriteLineBreak(rtl::TBufferedWriter& out)
{
    out.Write("\r\n", 2);
}

void WriteIndent(rtl::TBufferedWriter& out, int level);

// A line break, then the next line's indentation.
inline void WriteNewLine(rtl::TBufferedWriter& out, int level)
{
    WriteLineBreak(out);
    WriteIndent(out, level);
}

}  // namespace formconv
