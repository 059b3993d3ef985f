// Conversions between the three kinds of text the class library meets: UTF-8
// from code, bytes in the ANSI code page from form descriptions, and UTF-16
// of window texts and file names.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
// Through the system's ANSI code page (932 on the systems the program is made for).
std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);
// Through any code page (CP_SYMBOL included: its bytes name a symbol font's glyphs).
std::wstring CodePageToWide(unsigned codePage, std::string_view text);

}  // namespace platform
