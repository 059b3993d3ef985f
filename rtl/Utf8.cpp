/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Utf8CharAt is the single judge of
 * well-formed UTF-8, and both IsUtf8 and the conversion to UTF-16 advance by the length it
 * returns, stopping at 0. The way back pairs surrogates itself and leaves the bytes to WriteUtf8.
 * Both conversions size their output for the worst case, write through a raw pointer and then cut
 * it to what was written.
 */
#include "Utf8.h"

#include <cstdint>
#include <cstring>

namespace rtl {
namespace {

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// The code is not checked here: the caller passes a valid code point and room for its bytes.
// U+3042 becomes E3 81 82.
char* WriteUtf8(char* out, char32_t code)
{
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
        return out;
    }
    if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | code >> 6);
    } else {
        if (code < 0x10000) {
            *out++ = static_cast<char>(0xE0 | code >> 12);
        } else {
            *out++ = static_cast<char>(0xF0 | code >> 18);
            *out++ = static_cast<char>(0x80 | (code >> 12 & 0x3F));
        }
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
    return out;
}

// The index must lie inside bytes; code is set only on success.
std::size_t Utf8CharAt(std::string_view bytes, std::size_t at, char32_t& code)
{
    // The smallest code point of a sequence of 2, 3 and 4 bytes: anything
    // below is an overlong form.
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // Length 0 is a continuation byte in the lead's place. The remaining bytes are counted before
    // the loop, which therefore cannot read past the end.
    if (length == 0 || lead >= 0xF8 || bytes.size() - at < length)
        return 0;
    // Keeps the payload bits of the lead: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (next & 0x3F);
    }
    // C0 80 passes the checks so far but decodes to 0, below the 0x80 that two bytes must reach,
    // so it is refused.
    if (value < Smallest[length] || value > 0x10FFFF || IsHighSurrogate(value) || IsLowSurrogate(value))
        return 0;
    code = value;
    return length;
}

bool IsUtf8(std::string_view bytes)
{
    char32_t code;
    for (std::size_t i = 0, length; i < bytes.size(); i += length) {
        length = Utf8CharAt(bytes, i, code);
        if (length == 0)
            return false;
    }
    return true;
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes)
{
    std::u16string out;
    if (!Utf8ToUtf16(bytes, out))
        return std::nullopt;
    return out;
}

// Each byte makes at most one unit; a four-byte sequence makes two.
bool Utf8ToUtf16(std::string_view bytes, std::u16string& out)
{
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    char16_t* at = out.data() + start;
    bool wellFormed = true;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t code;
        const std::size_t length = Utf8CharAt(bytes, i, code);
        if (length == 0) {
            wellFormed = false;
            break;
        }
        i += length;
        // U+1F600 less 0x10000 is 0xF600; its upper ten bits 0x3D and lower ten 0x200 give D83D
        // DE00.
        if (code < 0x10000) {
            *at++ = static_cast<char16_t>(code);
        } else {
            *at++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            *at++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    // Cut on failure too, so units keeps its earlier text and the characters before the bad one.
    out.resize(static_cast<std::size_t>(at - out.data()));
    return wellFormed;
}

// A unit makes at most three bytes, a surrogate pair four.
std::optional<std::string> Utf16ToUtf8(std::u16string_view units)
{
    std::string out(3 * units.size(), '\0');
    char* at = out.data();
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        // The ++i consumes the low half along with the high one; the bounds test comes first, so a
        // high half at the very end falls through to the refusal.
        if (IsHighSurrogate(code) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]))
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (IsHighSurrogate(code) || IsLowSurrogate(code))
            return std::nullopt;
        at = WriteUtf8(at, code);
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
    return out;
}

std::size_t Utf8CharacterCount(std::string_view bytes)
{
    // Nothing is validated, so the count equals the code points only for well-formed bytes.
    std::size_t count = 0;
    for (char byte : bytes)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

}  // namespace rtl
