// UTF-8 and UTF-16, both ways, strictly: a text that is not well formed is
// refused rather than repaired, so that no character is ever lost on the way.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// What begins a text that is UTF-8.
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Whether every byte is below 0x80: eight bytes a step, the last word
// overlapping the one before it; a run shorter than a word as two
// overlapping halves. Inline, as it is asked of every name.
inline bool IsAscii(std::string_view bytes)
{
    const char* const at = bytes.data();
    const std::size_t size = bytes.size();
    const auto word = [at]<typename Word>(Word, std::size_t offset) {
        Word w;
        std::memcpy(&w, at + offset, sizeof w);
        return static_cast<std::uint64_t>(w);
    };
    std::uint64_t any = 0;
    if (size >= 8) {
        for (std::size_t i = 0; i + 8 < size; i += 8)
            any |= word(std::uint64_t{}, i);
        any |= word(std::uint64_t{}, size - 8);
    } else if (size >= 4) {
        any = word(std::uint32_t{}, 0) | word(std::uint32_t{}, size - 4);
    } else {
        for (std::size_t i = 0; i < size; ++i)
            any |= static_cast<unsigned char>(at[i]);
    }
    return (any & 0x8080808080808080) == 0;
}

// Nothing when the bytes are not well-formed UTF-8: a stray or missing
// continuation byte, an overlong form, an encoded surrogate, or a code point
// beyond U+10FFFF. Code points beyond U+FFFF become surrogate pairs.
std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes);
// The same appended to units; false, with units holding a part, when the
// bytes are not well formed.
bool Utf8ToUtf16(std::string_view bytes, std::u16string& units);

// The character that starts at bytes[at]: its code point and the count of
// its bytes; a count of 0 when it is not well formed.
std::size_t Utf8CharAt(std::string_view bytes, std::size_t at, char32_t& code);
bool IsUtf8(std::string_view bytes);

// Writes the code point's bytes at out (4 at most); returns their end.
char* WriteUtf8(char* out, char32_t code);

// The characters of the bytes: every byte but the continuation bytes
// (10xxxxxx) starts one.
std::size_t Utf8CharacterCount(std::string_view bytes);

// Nothing when a surrogate stands without its partner.
std::optional<std::string> Utf16ToUtf8(std::u16string_view units);

}  // namespace rtl
