/*
 * Encodes the parts of a binary form stream as a tag or length byte followed by the raw bytes of
 * the value, and passes them to a buffered writer that is either its own or the caller's. The
 * methods keep no record of what was put before, so the caller is responsible for the order of the
 * records and for the end markers. Variable-length values other than short strings go through
 * PutLength, which raises the write error for a length an int32 cannot hold.
 */
#include "Writer.h"

#include "rtl/AsciiCase.h"
#include "rtl/MemoryStream.h"
#include "rtl/Raise.h"
#include "rtl/Utf8.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace formconv {
namespace {

// Values are put as the host holds them; the stream is little-endian and its
// extended values are the 10 bytes of the x87 format.
static_assert(std::endian::native == std::endian::little);
static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10);
constexpr std::size_t ExtendedSize = 10;

}  // namespace

// The reference binds to the writer inside own_, which works because own_ is declared, and so
// constructed, before out_.
TWriter::TWriter(rtl::TStream& output, std::size_t bufferSize) : own_(std::in_place, output, bufferSize), out_(*own_)
{
}

TWriter::TWriter(rtl::TBufferedWriter& output) : out_(output)
{
}

void TWriter::PutLength(std::size_t length)
{
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        rtl::Raise<rtl::EWriteError>(rtl::SWriteError);
    PutValue(static_cast<std::int32_t>(length));
}

void TWriter::PutSignature()
{
    PutValue(FormSignature);
}

void TWriter::PutObjectPrefix(TPrefixFlags flags, std::int32_t childPosition)
{
    if (flags == 0)
        return;
    // Flags 3 (inherited, with a position) give the byte 0xF3, and a position of 5 then follows as
    // tgInt8 and one byte.
    PutByte(PrefixMarker | flags);
    if (flags & pfChildPos)
        PutInteger(childPosition);
}

void TWriter::PutString(std::string_view text)
{
    // The length byte reaches 255, so a text of 255 bytes is still short and one of 256 takes the
    // long form.
    if (text.size() < 256) {
        PutTag(tgString);
        PutShortString(text);
        return;
    }
    PutTag(tgLongString);
    PutLength(text.size());
    PutBytes(text.data(), text.size());
}

void TWriter::PutString(std::string_view text, TValueTag tag)
{
    // With tgString a longer text is cut to 255 bytes; any other tag writes the long form.
    if (tag == tgString) {
        PutTag(tgString);
        PutShortString(text);
        return;
    }
    PutTag(tgLongString);
    PutLength(text.size());
    PutBytes(text.data(), text.size());
}

void TWriter::PutWideString(std::u16string_view text)
{
    PutTag(tgWideString);
    // The length counts UTF-16 units, not bytes: three units give a length of 3 and 6 bytes.
    PutLength(text.size());
    PutBytes(text.data(), text.size() * sizeof(char16_t));
}

void TWriter::PutUnicodeString(std::u16string_view text)
{
    // An empty text passes this test too and becomes an empty tgString.
    if (std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 128; })) {
        PutString(std::string(text.begin(), text.end()));
        return;
    }
    const std::optional<std::string> utf8 = rtl::Utf16ToUtf8(text);
    // U+00E9 alone takes 2 bytes either way, a tie that stays wide; with an ASCII letter before
    // it, 3 bytes against 4 choose UTF-8.
    if (!utf8 || utf8->size() >= text.size() * sizeof(char16_t)) {
        PutWideString(text);
        return;
    }
    PutUtf8Bytes(*utf8);
}

void TWriter::PutUtf8String(std::u16string_view text)
{
    const std::optional<std::string> utf8 = rtl::Utf16ToUtf8(text);
    if (!utf8)
        rtl::Raise<rtl::EWriteError>(rtl::SWriteError);
    PutUtf8Bytes(*utf8);
}

void TWriter::PutUtf8Bytes(std::string_view utf8)
{
    PutTag(tgUtf8String);
    PutLength(utf8.size());
    PutBytes(utf8.data(), utf8.size());
}

void TWriter::PutInteger(std::int64_t value, TValueTag tag)
{
    // The casts keep only the low bits, so the tag must be wide enough for the value; a tag not
    // listed here is written as tgInt64.
    switch (tag) {
    case tgInt8:
        PutTagged(tgInt8, static_cast<std::int8_t>(value));
        break;
    case tgInt16:
        PutTagged(tgInt16, static_cast<std::int16_t>(value));
        break;
    case tgInt32:
        PutTagged(tgInt32, static_cast<std::int32_t>(value));
        break;
    default:
        PutTagged(tgInt64, value);
    }
}

void TWriter::PutInt64(std::int64_t value)
{
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
        // The cast selects the overload that picks the smallest width, so 300 goes out as tgInt16.
        PutInteger(static_cast<std::int32_t>(value));
        return;
    }
    PutTagged(tgInt64, value);
}

void TWriter::PutExtended(long double value)
{
    // A long double may occupy more than 10 bytes in memory; the value is in the first 10 and the
    // rest is padding.
    PutPrefixed(tgExtended, &value, ExtendedSize);
}

void TWriter::PutSingle(float value)
{
    PutTagged(tgSingle, value);
}

void TWriter::PutCurrency(std::int64_t scaledValue)
{
    PutTagged(tgCurrency, scaledValue);
}

void TWriter::PutDate(double value)
{
    PutTagged(tgDate, value);
}

void TWriter::PutDouble(double value)
{
    PutTagged(tgDouble, value);
}

void TWriter::PutIdentifier(std::string_view text)
{
    if (rtl::SameTextAscii(text, "False"))
        PutTag(tgFalse);
    else if (rtl::SameTextAscii(text, "True"))
        PutTag(tgTrue);
    else if (rtl::SameTextAscii(text, "Null"))
        PutTag(tgNull);
    else if (rtl::SameTextAscii(text, "nil"))
        PutTag(tgNil);
    else {
        PutTag(tgIdent);
        PutShortString(text);
    }
}

void TWriter::PutBinary(const std::function<void(rtl::TStream&)>& filler)
{
    rtl::TMemoryStream block;
    // The count stands before the bytes in the stream but is known only once the filler is done,
    // hence the block in between.
    filler(block);
    PutTag(tgBinary);
    PutLength(block.Length());
    PutBytes(block.Memory(), block.Length());
}

}  // namespace formconv
