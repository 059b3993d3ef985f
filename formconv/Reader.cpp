/*
 * Decodes a binary form stream through a window of bytes, bytes_ from pos_ to end_, which Refill
 * replaces once it is used up. Reads that lie whole in the window are served inline in the class;
 * the Slow functions here carry a read across refills. The typed Take functions check a tag and
 * then decode its payload, while the Visit functions walk values and objects and hand what they
 * find to a visitor. The payload views may lie in the window, in scratch_ or in units_, so they
 * must be used or copied before the next read.
 */
#include "Reader.h"

#include "rtl/Raise.h"
#include "rtl/Utf8.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

namespace formconv {

// x87 extended precision: a 64-bit significand with its explicit leading
// bit, then the sign and a 15-bit exponent biased by 16383. A normal value
// has the host's own layout; the others (zero, denormals, infinity, NaN and
// the encodings without the leading bit) are built by their meaning.
long double DecodeExtended(const unsigned char* bytes)
{
    const auto significand = LoadLittleEndian<std::uint64_t>(bytes);
    const unsigned signAndExponent = LoadLittleEndian<std::uint16_t>(bytes + 8);
    const int exponent = static_cast<int>(signAndExponent & 0x7FFF);
    if (exponent != 0 && exponent != 0x7FFF && significand >> 63 != 0) {
        // Ten bytes do not fill the whole object, so it is zeroed first to give the padding a
        // defined value.
        long double value = 0;
        std::memcpy(&value, bytes, 10);
        return value;
    }
    // The significand counts units of 2^-63 before scaling: exponent 16383 with significand 2^62
    // gives 0.5, and exponent 0 with significand 1 gives 2^-16445.
    long double magnitude;
    if (exponent == 0x7FFF) {
        // The shift drops the leading bit, so infinity is recognized with or without it.
        magnitude = significand << 1 == 0 ? std::numeric_limits<long double>::infinity()
                                          : std::numeric_limits<long double>::quiet_NaN();
    } else {
        // A zero exponent field holds the denormals, scaled like exponent 1.
        magnitude = std::ldexp(static_cast<long double>(significand), std::max(exponent, 1) - 16383 - 63);
    }
    return signAndExponent & 0x8000 ? -magnitude : magnitude;
}



// Nothing is read yet: pos_ and end_ start at 0, so the first take leads to Refill. The stream is
// held by reference and must outlive the reader.
TReader::TReader(rtl::TStream& stream, std::size_t bufferSize)
    : stream_(stream),
      buffer_(std::make_unique_for_overwrite<unsigned char[]>(bufferSize)),
      bufferSize_(bufferSize),
      bytes_(buffer_.get())
{
    assert(bufferSize > 0);
}

void TReader::FailInvalidPropertyValue()
{
    rtl::Raise<rtl::EReadError>(rtl::SInvalidPropertyValue);
}

void TReader::FailNestingTooDeep()
{
    rtl::Raise<rtl::EReadError>(rtl::SNestingTooDeep, MaxNestingDepth);
}

// Callers come here with pos_ equal to end_, since unread bytes would be lost. Views into the old
// piece are no longer valid afterwards.
void TReader::Refill()
{
    const std::string_view piece = stream_.ReadView(reinterpret_cast<char*>(buffer_.get()), bufferSize_);
    if (piece.empty())
        rtl::Raise<rtl::EReadError>(rtl::SReadError);
    // The new piece starts end_ bytes after the old one, so a record at 90 in a piece of 100 moves
    // to -10. This must use the old end_, before it is replaced below.
    recordPos_ -= static_cast<std::ptrdiff_t>(end_);
    bytes_ = reinterpret_cast<const unsigned char*>(piece.data());
    pos_ = 0;
    end_ = piece.size();
}

// Refill raises on an empty piece, so a byte is sure to be there. pos_ ends at 1, which lets
// PeekTag step back.
unsigned char TReader::TakeByteSlow()
{
    Refill();
    return bytes_[pos_++];
}

std::string_view TReader::TakeShortStringSlow(std::string& scratch)
{
    const std::size_t length = TakeTag();
    scratch.resize(length);
    Read(scratch.data(), length);
    return scratch;
}

void TReader::ReadSlow(unsigned char* data, std::size_t count)
{
    // The first round may copy nothing. With 3 bytes left, a count of 10 and pieces of 4 bytes,
    // the rounds copy 3, 4 and 3.
    for (;;) {
        const std::size_t n = std::min(count, end_ - pos_);
        std::memcpy(data, bytes_ + pos_, n);
        pos_ += n;
        data += n;
        count -= n;
        if (count == 0)
            return;
        Refill();
    }
}

std::size_t TReader::TakeLength()
{
    const std::int32_t length = ReadInt32();
    if (length < 0)
        FailInvalidPropertyValue();
    return static_cast<std::size_t>(length);
}

void TReader::CheckSignature()
{
    unsigned char scratch[4];
    if (LoadLittleEndian<std::uint32_t>(Contiguous(4, scratch)) != FormSignature)
        rtl::Raise<rtl::EReadError>(rtl::SInvalidImage);
}

rtl::InputPlace TReader::RecordPlace()
{
    try {
        // The stream stands at the end of the current piece: position 300, end_ 100 and recordPos_
        // -10 name byte 190.
        const std::int64_t pieceStart = stream_.Position() - static_cast<std::int64_t>(end_);
        return rtl::BytePlace{pieceStart + recordPos_};
    } catch (const rtl::Exception&) {
        return {};
    }
}

void TReader::ExpectTag(TValueTag tag)
{
    if (TakeTag() != tag)
        FailInvalidPropertyValue();
}

// The byte is only peeked at, because without a prefix it is the length of the class name and must
// stay unread. A length of 0xF0 or more would therefore be taken for a prefix.
TPrefixFlags TReader::TakeObjectPrefix(std::int32_t& childPosition)
{
    const std::uint8_t prefix = PeekTag();
    if ((prefix & 0xF0) != PrefixMarker)
        return 0;
    TakeTag();
    const TPrefixFlags flags = prefix & 0x0F;
    if (flags & pfChildPos)
        childPosition = TakeInteger();
    return flags;
}

std::string TReader::TakeShortString()
{
    const std::size_t length = TakeTag();
    std::string text(length, '\0');
    Read(text.data(), length);
    return text;
}

long double TReader::FloatPayload(TValueTag tag)
{
    unsigned char scratch[10];
    switch (tag) {
    case tgExtended:
        return DecodeExtended(Contiguous(10, scratch));
    case tgSingle:
        return LoadLittleEndian<float>(Contiguous(4, scratch));
    // The stored integer is passed on unscaled, so an amount of 1.5 arrives as 15000.
    case tgCurrency:
        return static_cast<long double>(ReadInt64());
    // Dates and doubles share this layout. Other tags would land here too, so callers must pass a
    // float tag.
    default:
        return std::bit_cast<double>(ReadInt64());
    }
}

std::int32_t TReader::TakeInteger()
{
    const TValueTag tag = TakeTag();
    if (tag != tgInt8 && tag != tgInt16 && tag != tgInt32)
        FailInvalidPropertyValue();
    return static_cast<std::int32_t>(IntegerPayload(tag));
}

std::string_view TReader::StringPayload(TValueTag tag)
{
    switch (tag) {
    case tgString:
        return TakeShortStringView(scratch_);
    case tgLongString: {
        const std::size_t length = TakeLength();
        // A property name handed out earlier may lie in scratch_ and is overwritten from here on.
        scratch_.clear();
        ReadChunks(length, [this](const unsigned char* chunk, std::size_t n) {
            scratch_.append(reinterpret_cast<const char*>(chunk), n);
        });
        return scratch_;
    }
    default:
        FailInvalidPropertyValue();
    }
}

// The length counts bytes for tgUtf8String and 16-bit units otherwise. Other tags are not rejected
// here, so callers check the tag first.
std::u16string_view TReader::WidePayload(TValueTag tag)
{
    const std::size_t count = TakeLength();
    units_.clear();
    if (tag == tgUtf8String) {
        scratch_.clear();
        ReadChunks(count, [this](const unsigned char* chunk, std::size_t n) {
            scratch_.append(reinterpret_cast<const char*>(chunk), n);
        });
        // Decoding waits for the whole text, since a UTF-8 sequence may be split between chunks.
        if (!rtl::Utf8ToUtf16(scratch_, units_))
            FailInvalidPropertyValue();
        return units_;
    }
    // A unit may straddle two fillings of the buffer: its low byte waits here.
    int pendingLow = -1;
    // If 41 arrives alone and 00 42 00 follows, 41 waits in pendingLow, joins 00 as unit 0x0041,
    // and the loop goes on at index 1 with 0x0042. The total is even, so no byte is left waiting
    // at the end.
    ReadChunks(2 * count, [&](const unsigned char* bytes, std::size_t n) {
        std::size_t i = 0;
        if (pendingLow >= 0) {
            units_ += static_cast<char16_t>(pendingLow | bytes[0] << 8);
            pendingLow = -1;
            i = 1;
        }
        for (; i + 1 < n; i += 2)
            units_ += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
        if (i < n)
            pendingLow = bytes[i];
    });
    return units_;
}

std::string TReader::TakeString()
{
    return std::string(StringPayload(TakeTag()));
}

std::u16string TReader::TakeWideString()
{
    ExpectTag(tgWideString);
    return std::u16string(WidePayload(tgWideString));
}

std::u16string TReader::TakeUtf8String()
{
    ExpectTag(tgUtf8String);
    return std::u16string(WidePayload(tgUtf8String));
}

std::string TReader::TakeIdentifier()
{
    return std::string(IdentifierText(TakeTag()));
}

std::int64_t TReader::TakeInt64()
{
    // TakeInteger takes the tag itself, so the tag may only be peeked at before the choice.
    if (PeekTag() != tgInt64)
        return TakeInteger();
    return IntegerPayload(TakeTag());
}

// A number of the type's own tag, or else an integer.
template <class Number>
Number TReader::TakeNumber(TValueTag ownTag)
{
    // No other float tag is accepted: TakeSingle fails on tgDouble. An integer may be rounded, as
    // 16777217 becomes 16777216 in a float.
    if (PeekTag() != ownTag)
        return static_cast<Number>(TakeInteger());
    return static_cast<Number>(FloatPayload(TakeTag()));
}

long double TReader::TakeExtended()
{
    return TakeNumber<long double>(tgExtended);
}

float TReader::TakeSingle()
{
    return TakeNumber<float>(tgSingle);
}

std::int64_t TReader::TakeCurrency()
{
    // An integer counts whole amounts, so 3 becomes 30000; widening it before the multiplication
    // avoids 32-bit overflow. A tgCurrency payload is already scaled.
    if (PeekTag() != tgCurrency)
        return std::int64_t{TakeInteger()} * 10000;
    TakeTag();
    return ReadInt64();
}

double TReader::TakeDate()
{
    return TakeNumber<double>(tgDate);
}

double TReader::TakeDouble()
{
    return TakeNumber<double>(tgDouble);
}

void TReader::VisitValue(TValueVisitor& visitor)
{
    WalkValue(visitor);
}

// The visitor arrives as its base class, so values nested in lists and collections are walked
// through virtual calls even when the outer walk was made for a final class.
void TReader::VisitOtherValue(TValueTag tag, TValueVisitor& visitor)
{
    switch (tag) {
    case tgList:
        WalkList(visitor);
        break;
    case tgInt32:
        visitor.Integer(IntegerPayload(tgInt32), tag);
        break;
    case tgInt64:
        visitor.Integer(IntegerPayload(tgInt64), tag);
        break;
    case tgLongString:
        visitor.String(StringPayload(tag), tag);
        break;
    case tgWideString:
    case tgUtf8String:
        visitor.WideString(WidePayload(tag), tag);
        break;
    // A zero byte counts as a value where one is required, as after a property name; in a list the
    // end marker check catches it first.
    case tgNull:
    case tgNil:
        visitor.Identifier(IdentifierText(tag));
        break;
    case tgBinary:
        WalkBinary(visitor);
        break;
    case tgCollection:
        WalkCollection(visitor);
        break;
    default:
        FailInvalidPropertyValue();
    }
}

// The signature is not read here: the stream must already stand at the root's prefix or class
// name.
void TReader::VisitObject(TObjectVisitor& visitor)
{
    WalkObject(visitor);
}

// Skipping decodes the value in full, so a malformed one fails here as it would when read.
void TReader::SkipValue()
{
    TValueVisitor skipper;
    VisitValue(skipper);
}

}  // namespace formconv
