// The text of string values: quoted runs, "#" codes for control characters
// and apostrophes, and lines of at most 64 characters joined by " +".
#pragma once

#include "TextLines.h"

#include "rtl/CodePage.h"

#include <string_view>

namespace formconv {

// Writes a string value that stands on a property line at the given level.
// A string of more than 64 bytes starts on a line of its own one level
// deeper; a double-byte character of the code page is never split between
// two lines.
void WriteStringText(rtl::TBufferedWriter& out, int level, std::string_view text, const rtl::CodePage& codePage);

// The same for UTF-16 text: units above 255 are written as "#" codes (with
// codesBeyondAscii, every unit above 127), the others in quotes as the byte
// of the same value; whether a line may end before a unit is decided on the
// whole text converted to the code page, at the same position.
void WriteWideStringText(rtl::TBufferedWriter& out, int level, std::u16string_view text,
                         const rtl::CodePage& codePage, bool codesBeyondAscii);

// The same for a UTF-8 text: every character as its UTF-8 bytes in quotes,
// but for control characters, the apostrophe and surrogates without their
// partner, which are "#" codes; a line never ends inside a surrogate pair.
void WriteUtf8StringText(rtl::TBufferedWriter& out, int level, std::u16string_view text);

}  // namespace formconv
