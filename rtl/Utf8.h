// UTF-8 and UTF-16, both ways, strictly: a text that is not well formed is
// refused rather than repaired, so that no character is ever lost on the way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// Nothing when the bytes are not well-formed UTF-8: a stray or missing
// continuation byte, an overlong form, an encoded surrogate, or a code point
// beyond U+10FFFF. Code points beyond U+FFFF become surrogate pairs.
std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes);
// The same appended to units; false, with units holding a part, when the
// bytes are not well formed.
bool Utf8ToUtf16(std::string_view bytes, std::u16string& units);

// The characters of the bytes: every byte but the continuation bytes
// (10xxxxxx) starts one.
std::size_t Utf8CharacterCount(std::string_view bytes);

// Nothing when a surrogate stands without its partner.
std::optional<std::string> Utf16ToUtf8(std::u16string_view units);

}  // namespace rtl
