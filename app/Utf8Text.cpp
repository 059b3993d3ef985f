/*
 * Converts between marked UTF-8 file bytes and the text without the mark. Decoding answers nothing
 * for bytes it can't take, while encoding raises an error that names the line and the code unit it
 * stopped at.
 */
#include "Utf8Text.h"

#include "rtl/Raise.h"
#include "rtl/Utf8.h"

#include <cstdio>

namespace {

// UTF-8 has no code page of the ANSI kind; its number in messages.
constexpr int Utf8CodePage = 65001;

int LineAt(std::wstring_view text, std::size_t position)
{
    int line = 1;
    for (std::size_t i = 0; i < position; ++i)
        if (text[i] == L'\n' || (text[i] == L'\r' && (i + 1 >= text.size() || text[i + 1] != L'\n')))
            ++line;
    return line;
}

bool IsSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

std::optional<std::wstring> DecodeUtf8Text(std::string_view bytes)
{
    if (!bytes.starts_with(rtl::Utf8ByteOrderMark))
        return std::nullopt;
    const std::string_view body = bytes.substr(rtl::Utf8ByteOrderMark.size());
    if (body.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::optional<std::u16string> units = rtl::Utf8ToUtf16(body);
    if (!units)
        return std::nullopt;
    return std::wstring(units->begin(), units->end());
}

std::string EncodeUtf8Text(std::wstring_view text)
{
    const std::u16string units(text.begin(), text.end());
    if (const std::optional<std::string> bytes = rtl::Utf16ToUtf8(units))
        return std::string(rtl::Utf8ByteOrderMark) + *bytes;
    // A surrogate without its partner: the first one.
    std::size_t at = 0;
    // Steps over a whole pair at once, so that its second half isn't taken for a lone one. The
    // read of text[at] after the loop counts on the failed conversion meaning that such a unit
    // exists.
    while (at < text.size()) {
        const bool paired = text[at] <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00
                            && text[at + 1] <= 0xDFFF;
        if (IsSurrogate(text[at]) && !paired)
            break;
        at += IsSurrogate(text[at]) ? 2 : 1;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(text[at]));
    rtl::Raise<rtl::EConvertError>(rtl::SCharNotInCodePage, LineAt(text, at), hex, Utf8CodePage);
}
