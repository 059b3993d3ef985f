// The lines of the text form, written through a buffered writer: CR LF line
// ends, and two blanks an indentation level.
#pragma once

#include "ValueTag.h"

#include "rtl/BufferedWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace formconv {

// The least buffer a writer of text needs: room for the deepest
// indentation, and for the longest line of a string written in place.
constexpr std::size_t MinTextBuffer = 4096;
static_assert(2 * MaxNestingDepth <= MinTextBuffer);

inline void WriteLineBreak(rtl::TBufferedWriter& out)
{
    out.Write("\r\n", 2);
}

// The blanks of the common levels are copied as one fixed block, which
// costs less than a copy of their exact length.
inline void WriteIndent(rtl::TBufferedWriter& out, int level)
{
    static constexpr char Blanks[] = "                                                                ";
    constexpr std::size_t Block = sizeof Blanks - 1;
    const auto count = 2 * static_cast<std::size_t>(level);
    char* blanks = out.Reserve(std::max(count, Block));
    if (count <= Block)
        std::memcpy(blanks, Blanks, Block);
    else
        std::memset(blanks, ' ', count);
    out.Commit(blanks + count);
}

// A line break, then the next line's indentation.
inline void WriteNewLine(rtl::TBufferedWriter& out, int level)
{
    WriteLineBreak(out);
    WriteIndent(out, level);
}

}  // namespace formconv
