// Text files in UTF-8 after a byte-order mark, as the newer designers write
// their text forms. The editor holds them without the mark, and they are
// written back with it, so that such a file saved unedited comes back as it
// was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of bytes that begin with the mark and are well-formed UTF-8
// without NUL (which no window text holds) after it; nothing for any other
// bytes, which are text of the ANSI code page.
std::optional<std::wstring> DecodeUtf8Text(std::string_view bytes);
// The mark and the text in UTF-8. A surrogate without its partner fails with
// rtl::EConvertError naming its line.
std::string EncodeUtf8Text(std::wstring_view text);
