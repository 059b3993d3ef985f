/*
 * Converts text between UTF-16 and a code page through two helpers, one for each direction; the
 * four named conversions pick a helper and a code page. Both helpers call the system twice with
 * the same arguments, first to measure and then to fill a string of that size.
 */
#include "Text.h"

#include <windows.h>

namespace platform {

std::wstring CodePageToWide(unsigned codePage, std::string_view text)
{
    // The system functions treat a length of zero as an error, so empty text is answered before
    // they are called.
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    // Because the length is given, the result counts no terminating zero: the two UTF-8 bytes C3
    // A9 measure as 1.
    const int size = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, out.data(), size);
    return out;
}

namespace {

std::string FromWide(unsigned codePage, std::wstring_view text)
{
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view text) { return CodePageToWide(CP_UTF8, text); }
std::string WideToUtf8(std::wstring_view text) { return FromWide(CP_UTF8, text); }
std::wstring AnsiToWide(std::string_view text) { return CodePageToWide(CP_ACP, text); }
std::string WideToAnsi(std::wstring_view text) { return FromWide(CP_ACP, text); }

}  // namespace platform
