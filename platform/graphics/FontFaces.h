// The font faces installed on the machine, asked of GDI: whether a face of a
// name is there (or one that the system stands in for that name) and draws
// given characters with glyphs of its own.
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

namespace platform {

// True when a face of that name is installed and, made with the charset
// given, has a glyph for every character of text.
bool FontFaceHasGlyphs(const std::wstring& face, BYTE charset, std::wstring_view text);

}  // namespace platform
