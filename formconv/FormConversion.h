// The four conversions between binary form files, binary form streams and the
// text form. Each reads its input from the current position and writes to the
// output at its current position; failures are exceptions of the rtl family.
// Each writes to a stream, through a 4096-byte buffer of its own, or through
// the caller's buffered writer (of 4096 bytes at least), which the caller
// flushes.
//
// Reading understands the classic format and the additions of the newer
// designers alike (64-bit integers, UTF-8 strings, doubles, inline frames,
// UTF-8 text with a byte-order mark). How strings are written is the style's.
#pragma once

#include "rtl/BufferedWriter.h"
#include "rtl/CodePage.h"
#include "rtl/Stream.h"

namespace formconv {

enum class TFormStyle {
    // Strings are bytes of the ANSI code page: a "#" code below 256 is a
    // byte, and a wide string shows its units 128-255 as single bytes.
    Classic,
    // As the newer designers write: strings are Unicode. In the text a "#"
    // code is a character and a wide string shows every unit beyond ASCII as
    // a "#" code; in the binary an ASCII string is tgString (tgLongString
    // from 256 bytes), any other one tgUtf8String when its UTF-8 is shorter
    // than its UTF-16, else tgWideString, and an integer beyond 32 bits is
    // tgInt64. Names are written as their characters: names of UTF-8 bytes
    // in the text's code page (names of other bytes as they are).
    Unicode,
    // The Unicode style in a UTF-8 text, as the newer designers write their
    // UTF-8 forms: a byte-order mark, then every character as itself, but
    // for control characters and the apostrophe, which are "#" codes. Names
    // of UTF-8 bytes are written as they are, names of other bytes taken for
    // characters of the code page. Text to binary it is the Unicode style.
    Utf8,
};

// Whether the style's strings are Unicode.
constexpr bool HasUnicodeStrings(TFormStyle style)
{
    return style != TFormStyle::Classic;
}

// A binary form file (resource header and stream) to text. The code page
// decides where long strings may be split between lines.
void ResourceFormToText(rtl::TStream& input, rtl::TStream& output,
                        const rtl::CodePage& codePage = rtl::CodePage::System(),
                        TFormStyle style = TFormStyle::Classic);
void ResourceFormToText(rtl::TStream& input, rtl::TBufferedWriter& output, const rtl::CodePage& codePage,
                        TFormStyle style);

// A bare binary form stream ("TPF0" ...) to text. On failure the output keeps
// the text written up to that point.
void BinaryFormToText(rtl::TStream& input, rtl::TStream& output,
                      const rtl::CodePage& codePage = rtl::CodePage::System(),
                      TFormStyle style = TFormStyle::Classic);
void BinaryFormToText(rtl::TStream& input, rtl::TBufferedWriter& output, const rtl::CodePage& codePage,
                      TFormStyle style);

// Text to a bare binary form stream. On failure the output may hold part of
// it. A text that begins with a UTF-8 byte-order mark is UTF-8 whatever the
// style, and its strings are Unicode; otherwise, in the Unicode style, the
// bytes inside quotes are characters of the code page.
void TextFormToBinary(rtl::TStream& input, rtl::TStream& output,
                      const rtl::CodePage& codePage = rtl::CodePage::System(),
                      TFormStyle style = TFormStyle::Classic);
void TextFormToBinary(rtl::TStream& input, rtl::TBufferedWriter& output, const rtl::CodePage& codePage,
                      TFormStyle style);

// Text to a binary form file. To a stream, the file is built in memory and
// on failure nothing at all is written.
void TextFormToResource(rtl::TStream& input, rtl::TStream& output,
                        const rtl::CodePage& codePage = rtl::CodePage::System(),
                        TFormStyle style = TFormStyle::Classic);
// Through a writer, memory stays flat: the file streams through it, and the
// header's data size is written over once the stream is complete, in the
// writer's buffer while the header is still there, else in the writer's
// stream, which then must seek. On failure the output may hold part of it.
void TextFormToResource(rtl::TStream& input, rtl::TBufferedWriter& output, const rtl::CodePage& codePage,
                        TFormStyle style);

// What of a bare binary form stream only the newer designers write: values
// (tgInt64, tgUtf8String, tgDouble), and names beyond ASCII of UTF-8 bytes.
// Reads the whole stream and fails where a conversion of it would.
struct TNewerFeatures {
    bool values = false;
    bool utf8Names = false;
};
TNewerFeatures NewerFeaturesOf(rtl::TStream& input);

}  // namespace formconv
