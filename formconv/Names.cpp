/*
 * Converts names between UTF-8 and the bytes of a code page as the text style asks, and fails
 * rather than return a name that lost characters or, as UTF-8, grew too long.
 */
#include "Names.h"

#include "rtl/Raise.h"

namespace formconv {

bool IsUtf8NameBeyondAscii(std::string_view name)
{
    return !rtl::IsAscii(name) && rtl::IsUtf8(name);
}

// The result views either the name or the buffer, so both must outlive it.
std::string_view TNameText::Converted(std::string_view name, std::string& buffer) const
{
    const bool utf8 = rtl::IsUtf8(name);
    if (style_ == TFormStyle::Utf8) {
        if (utf8)
            return name;
        const std::optional<std::u16string> units = codePage_.ToUtf16(name);
        if (!units)
            rtl::Raise<rtl::EConvertError>(rtl::SInvalidNameEncoding, "コード ページ " + std::to_string(codePage_.Number()));
        // The code page's characters are never unpaired surrogates.
        buffer = *rtl::Utf16ToUtf8(*units);
        // A character of one byte in the code page can take two or three in UTF-8, so a name can
        // outgrow the limit here.
        if (buffer.size() > MaxNameLength)
            rtl::Raise<rtl::EWriteError>(rtl::SNameTooLong, buffer, static_cast<int>(MaxNameLength));
        return buffer;
    }
    if (!utf8)
        return name;
    const std::u16string units = *rtl::Utf8ToUtf16(name);
    buffer = codePage_.FromUtf16(units);
    // Converting back and comparing shows whether a character was dropped or replaced on the way.
    if (codePage_.ToUtf16(buffer) != units)
        rtl::Raise<rtl::EConvertError>(rtl::SNameNotInCodePage, name, static_cast<int>(codePage_.Number()));
    return buffer;
}

}  // namespace formconv
