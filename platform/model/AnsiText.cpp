#include "AnsiText.h"

#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/Raise.h"
#include "rtl/StringTable.h"

#include <cstdio>
#include <optional>

namespace platform {

namespace {

constexpr wchar_t escapeBase = 0xDC00;

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit < 0xE000; }
// A kept byte: a low surrogate of the kept range that is no second half of a character.
bool IsEscape(std::wstring_view text, std::size_t i)
{
    return text[i] >= escapeBase && text[i] <= escapeBase + 0xFF && (i == 0 || !IsHighSurrogate(text[i - 1]));
}
wchar_t Escape(char byte) { return static_cast<wchar_t>(escapeBase + static_cast<unsigned char>(byte)); }

const rtl::CodePage& Ansi()
{
    static const rtl::CodePage codePage = rtl::CodePage::System();
    return codePage;
}

// wchar_t is the 16-bit unit of UTF-16 on Windows.
std::u16string_view Utf16(std::wstring_view text) { return {reinterpret_cast<const char16_t*>(text.data()), text.size()}; }

// The characters of bytes, when they decode and would be saved as the same bytes.
std::optional<std::wstring> Exact(std::string_view bytes)
{
    const std::optional<std::u16string> wide = Ansi().ToUtf16(bytes);
    if (!wide || Ansi().FromUtf16(*wide) != bytes)
        return std::nullopt;
    return std::wstring(wide->begin(), wide->end());
}

// One line, character by character: what does not come back exactly is kept as escapes.
void DecodeLine(std::string_view line, std::wstring& text)
{
    if (line.find('\0') == std::string_view::npos)
        if (const std::optional<std::wstring> exact = Exact(line)) {
            text += *exact;
            return;
        }
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = Ansi().IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
        const std::string_view bytes = line.substr(i, length);
        if (const std::optional<std::wstring> character = line[i] == '\0' ? std::nullopt : Exact(bytes)) {
            text += *character;
            i += length;
        } else if (length == 2 && Ansi().ToUtf16(bytes)) {
            // A character that would be saved as other bytes.
            text += Escape(bytes[0]);
            text += Escape(bytes[1]);
            i += 2;
        } else {
            // No character: the byte alone is kept, and the next one starts afresh.
            text += Escape(bytes[0]);
            ++i;
        }
    }
}

int LineAt(std::wstring_view text, std::size_t position)
{
    int line = 1;
    for (std::size_t i = 0; i < position; ++i)
        if (text[i] == L'\n' || (text[i] == L'\r' && (i + 1 >= text.size() || text[i + 1] != L'\n')))
            ++line;
    return line;
}

[[noreturn]] void FailUnmappable(std::wstring_view text, std::size_t position)
{
    char32_t code = text[position];
    if (IsHighSurrogate(text[position]) && position + 1 < text.size() && IsLowSurrogate(text[position + 1]))
        code = 0x10000 + ((code - 0xD800) << 10) + (text[position + 1] - 0xDC00);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(code));
    rtl::Raise<rtl::EConvertError>(rtl::SCharNotInCodePage, LineAt(text, position), hex,
                                   static_cast<int>(Ansi().Number()));
}

bool Encodes(std::wstring_view characters, std::string& bytes)
{
    bytes = Ansi().FromUtf16(Utf16(characters));
    const std::optional<std::u16string> back = Ansi().ToUtf16(bytes);
    return back && *back == Utf16(characters);
}

// The bytes of text[first, last), which holds no escapes.
void EncodeRun(std::wstring_view text, std::size_t first, std::size_t last, std::string& bytes)
{
    std::string encoded;
    if (Encodes(text.substr(first, last - first), encoded)) {
        bytes += encoded;
        return;
    }
    for (std::size_t i = first; i < last;) {
        const std::size_t length = IsHighSurrogate(text[i]) && i + 1 < last && IsLowSurrogate(text[i + 1]) ? 2 : 1;
        if (!Encodes(text.substr(i, length), encoded))
            FailUnmappable(text, i);
        bytes += encoded;
        i += length;
    }
}

}  // namespace

std::wstring DecodeAnsiText(std::string_view bytes)
{
    if (bytes.find('\0') == std::string_view::npos)
        if (std::optional<std::wstring> exact = Exact(bytes))
            return std::move(*exact);
    // Line by line, so that a stray byte costs only its own line the slower walk.
    std::wstring text;
    text.reserve(bytes.size());
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t newline = bytes.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? bytes.size() : newline + 1;
        DecodeLine(bytes.substr(start, end - start), text);
        start = end;
    }
    return text;
}

std::string EncodeAnsiText(std::wstring_view text)
{
    std::string bytes;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsEscape(text, i))
            continue;
        EncodeRun(text, runStart, i, bytes);
        if (i < text.size())
            bytes += static_cast<char>(text[i] - escapeBase);
        runStart = i + 1;
    }
    return bytes;
}

}  // namespace platform
