/*
 * Measures and converts pieces of a text form either as UTF-8 or in a code page, a choice the
 * constructor makes once from the byte-order mark. Counting, cutting and indenting step through
 * the bytes character by character under that choice. Malformed or cut-off sequences raise no
 * error here: the loops stop at the end of the bytes, and a conversion that fails gives the bytes
 * back unchanged.
 */
#include "TextEncoding.h"

#include "rtl/Utf8.h"

namespace tolvexc {
namespace {

// The blocks of East Asian wide and full-width characters.
bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The code point of the UTF-8 sequence at i, and its length.
char32_t DecodeAt(std::string_view bytes, std::size_t i, std::size_t& length)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // The lead byte alone gives the length: 0xE4 lies below 0xF0 and means 3. A stray continuation
    // byte, below 0xC0, counts as a single byte, so the caller still advances.
    length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the bytes is taken as one byte, which keeps the loop below
    // from reading past the view.
    if (i + length > bytes.size()) {
        length = 1;
        return lead;
    }
    // The shifted mask strips the length bits of the lead. For E4 B8 AD it is 0x0F and leaves 4;
    // the two continuation bytes add six bits each, giving 0x138 and then 0x4E2D, which IsWide
    // accepts.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        c = c << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    return c;
}

}  // namespace

TextEncoding::TextEncoding(std::string_view textStart, const rtl::CodePage& codePage)
    : utf8_(textStart.starts_with(ByteOrderMark)), codePage_(codePage)
{
}

std::size_t TextEncoding::Characters(std::string_view bytes) const
{
    return utf8_ ? rtl::Utf8CharacterCount(bytes) : codePage_.CharacterCount(bytes);
}

std::size_t TextEncoding::BytesOf(std::string_view bytes, std::size_t characters) const
{
    std::size_t i = 0;
    // Ends early when the bytes run out, so the result never exceeds their size. In UTF-8, 2
    // characters of "a" followed by C3 A9 take 1 + 2 = 3 bytes.
    for (; characters > 0 && i < bytes.size(); --characters) {
        const auto byte = static_cast<unsigned char>(bytes[i++]);
        if (utf8_) {
            while (i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80)
                ++i;
        } else if (codePage_.IsLeadByte(byte) && i < bytes.size()) {
            // The trail byte is skipped unseen, since its value may equal that of an ordinary
            // single-byte character.
            ++i;
        }
    }
    return i;
}

std::string TextEncoding::Indent(std::string_view bytes) const
{
    std::string indent;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = 1;
        std::size_t cells = 1;
        if (bytes[i] == '\t') {
            indent += '\t';
            ++i;
            continue;
        }
        if (utf8_) {
            cells = IsWide(DecodeAt(bytes, i, length)) ? 2 : 1;
        } else if (codePage_.IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) {
            // A lead byte at the very end has no partner and falls through as one byte and one
            // cell.
            length = cells = 2;
        }
        indent.append(cells, ' ');
        i += length;
    }
    return indent;
}

std::string TextEncoding::ToUtf8(std::string_view bytes) const
{
    if (utf8_)
        return std::string(bytes);
    const auto units = codePage_.ToUtf16(bytes);
    // Either conversion step may give nothing; both cases end in the original bytes below.
    const auto text = units ? rtl::Utf16ToUtf8(*units) : std::nullopt;
    return text ? *text : std::string(bytes);
}

}  // namespace tolvexc
