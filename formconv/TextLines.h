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

// The room the indentation of a level takes in place: the blanks of the
// common levels are copied as one fixed block, which costs less than a copy
// of their exact length.
constexpr std::size_t BlankBlock = 64;

inline std::size_t IndentRoom(int level)
{
    return std::max(2 * static_cast<std::size_t>(level), BlankBlock);
}

// Writes the indentation at a place with IndentRoom bytes; returns its end.
inline char* WriteIndentAt(char* at, int level)
{
    static constexpr char Blanks[BlankBlock + 1] = "                                                                ";
    const auto count = 2 * static_cast<std::size_t>(level);
    if (count <= BlankBlock)
        std::memcpy(at, Blanks, BlankBlock);
    else
        std::memset(at, ' ', count);
    return at + count;
}

inline void WriteIndent(rtl::TBufferedWriter& out, int level)
{
    out.Commit(WriteIndentAt(out.Reserve(IndentRoom(level)), level));
}

// A line break, then the next line's indentation.
inline void WriteNewLine(rtl::TBufferedWriter& out, int level)
{
    WriteLineBreak(out);
    WriteIndent(out, level);
}

}  // namespace formconv
