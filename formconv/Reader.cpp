#include "Reader.h"

#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/StringTable.h"
#include "rtl/Utf8.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

namespace formconv {
namespace {

std::uint64_t LoadLittleEndian(const unsigned char* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// x87 extended precision: a 64-bit significand with its explicit leading
// bit, then the sign and a 15-bit exponent biased by 16383.
long double DecodeExtended(const unsigned char* bytes)
{
    const std::uint64_t significand = LoadLittleEndian(bytes, 8);
    const unsigned signAndExponent = static_cast<unsigned>(LoadLittleEndian(bytes + 8, 2));
    const int exponent = static_cast<int>(signAndExponent & 0x7FFF);
    long double magnitude;
    if (exponent == 0x7FFF) {
        magnitude = significand << 1 == 0 ? std::numeric_limits<long double>::infinity()
                                          : std::numeric_limits<long double>::quiet_NaN();
    } else {
        // A zero exponent field holds the denormals, scaled like exponent 1.
        magnitude = std::ldexp(static_cast<long double>(significand), std::max(exponent, 1) - 16383 - 63);
    }
    return signAndExponent & 0x8000 ? -magnitude : magnitude;
}

[[noreturn]] void FailInvalidPropertyValue()
{
    throw rtl::EReadError(rtl::LoadStr(rtl::SInvalidPropertyValue));
}

}  // namespace

TReader::TReader(rtl::TStream& stream, std::size_t bufferSize)
    : TFiler(stream, bufferSize)
{
    assert(bufferSize > 0);
}

void TReader::Refill()
{
    const std::size_t delivered = stream_.Read(buffer_.get(), bufferSize_);
    if (delivered == 0)
        throw rtl::EReadError(rtl::LoadStr(rtl::SReadError));
    pos_ = 0;
    end_ = delivered;
}

unsigned char TReader::TakeByteSlow()
{
    Refill();
    return buffer_[pos_++];
}

void TReader::ReadSlow(unsigned char* data, std::size_t count)
{
    for (;;) {
        const std::size_t n = std::min(count, end_ - pos_);
        std::memcpy(data, buffer_.get() + pos_, n);
        pos_ += n;
        data += n;
        count -= n;
        if (count == 0)
            return;
        Refill();
    }
}

const unsigned char* TReader::Contiguous(std::size_t count, unsigned char* scratch)
{
    if (count <= end_ - pos_) {
        const unsigned char* bytes = buffer_.get() + pos_;
        pos_ += count;
        return bytes;
    }
    ReadSlow(scratch, count);
    return scratch;
}

// Long payloads arrive piece by piece as the buffer holds them, so memory
// grows with the bytes actually read, never with what a length claims.
template <typename Chunk>
void TReader::ReadChunks(std::size_t count, Chunk chunk)
{
    while (count > 0) {
        if (pos_ == end_)
            Refill();
        const std::size_t n = std::min(count, end_ - pos_);
        chunk(buffer_.get() + pos_, n);
        pos_ += n;
        count -= n;
    }
}

std::int32_t TReader::ReadInt32()
{
    unsigned char scratch[4];
    return static_cast<std::int32_t>(LoadLittleEndian(Contiguous(4, scratch), 4));
}

std::int64_t TReader::ReadInt64()
{
    unsigned char scratch[8];
    return static_cast<std::int64_t>(LoadLittleEndian(Contiguous(8, scratch), 8));
}

std::string TReader::ReadBytes(std::size_t count)
{
    std::string bytes;
    ReadChunks(count, [&bytes](const unsigned char* chunk, std::size_t n) {
        bytes.append(reinterpret_cast<const char*>(chunk), n);
    });
    return bytes;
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
    if (LoadLittleEndian(Contiguous(4, scratch), 4) != FormSignature)
        throw rtl::EReadError(rtl::LoadStr(rtl::SInvalidImage));
}

void TReader::ExpectTag(TValueTag tag)
{
    if (TakeTag() != tag)
        FailInvalidPropertyValue();
}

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

std::int32_t TReader::TakeInteger()
{
    unsigned char scratch[4];
    switch (TakeTag()) {
    case tgInt8:
        return static_cast<std::int8_t>(TakeTag());
    case tgInt16:
        return static_cast<std::int16_t>(LoadLittleEndian(Contiguous(2, scratch), 2));
    case tgInt32:
        return ReadInt32();
    default:
        FailInvalidPropertyValue();
    }
}

std::string TReader::TakeString()
{
    switch (TakeTag()) {
    case tgString:
        return TakeShortString();
    case tgLongString:
        return ReadBytes(TakeLength());
    default:
        FailInvalidPropertyValue();
    }
}

std::u16string TReader::TakeWideString()
{
    ExpectTag(tgWideString);
    const std::size_t count = TakeLength();
    std::u16string text;
    // A unit may straddle two fillings of the buffer: its low byte waits here.
    int pendingLow = -1;
    ReadChunks(2 * count, [&](const unsigned char* bytes, std::size_t n) {
        std::size_t i = 0;
        if (pendingLow >= 0) {
            text += static_cast<char16_t>(pendingLow | bytes[0] << 8);
            pendingLow = -1;
            i = 1;
        }
        for (; i + 1 < n; i += 2)
            text += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
        if (i < n)
            pendingLow = bytes[i];
    });
    return text;
}

std::u16string TReader::TakeUtf8String()
{
    ExpectTag(tgUtf8String);
    std::optional<std::u16string> units = rtl::Utf8ToUtf16(ReadBytes(TakeLength()));
    if (!units)
        FailInvalidPropertyValue();
    return std::move(*units);
}

std::string TReader::TakeIdentifier()
{
    switch (TakeTag()) {
    case tgNull:
        return "Null";
    case tgIdent:
        return TakeShortString();
    case tgFalse:
        return "False";
    case tgTrue:
        return "True";
    case tgNil:
        return "nil";
    default:
        FailInvalidPropertyValue();
    }
}

std::int64_t TReader::TakeInt64()
{
    if (TakeTag() != tgInt64) {
        --pos_;
        return TakeInteger();
    }
    return ReadInt64();
}

long double TReader::TakeExtended()
{
    if (TakeTag() != tgExtended) {
        --pos_;
        return TakeInteger();
    }
    unsigned char scratch[10];
    return DecodeExtended(Contiguous(10, scratch));
}

float TReader::TakeSingle()
{
    if (TakeTag() != tgSingle) {
        --pos_;
        return static_cast<float>(TakeInteger());
    }
    unsigned char scratch[4];
    return std::bit_cast<float>(static_cast<std::uint32_t>(LoadLittleEndian(Contiguous(4, scratch), 4)));
}

std::int64_t TReader::TakeCurrency()
{
    if (TakeTag() != tgCurrency) {
        --pos_;
        return std::int64_t{TakeInteger()} * 10000;
    }
    return ReadInt64();
}

double TReader::TakeFloat64(TValueTag ownTag)
{
    if (TakeTag() != ownTag) {
        --pos_;
        return TakeInteger();
    }
    return std::bit_cast<double>(ReadInt64());
}

double TReader::TakeDate()
{
    return TakeFloat64(tgDate);
}

double TReader::TakeDouble()
{
    return TakeFloat64(tgDouble);
}

TReader::TNestingLevel::TNestingLevel(TReader& reader) : depth_(reader.depth_)
{
    if (depth_ == MaxNestingDepth)
        throw rtl::EReadError(rtl::Format(rtl::LoadStr(rtl::SNestingTooDeep), {MaxNestingDepth}));
    ++depth_;
}

void TReader::VisitValue(TValueVisitor& visitor)
{
    const TValueTag tag = PeekTag();
    switch (tag) {
    case tgList:
        VisitList(visitor);
        break;
    case tgInt8:
    case tgInt16:
    case tgInt32:
    case tgInt64:
        visitor.Integer(TakeInt64(), tag);
        break;
    case tgExtended:
        visitor.Float(TakeExtended(), tag);
        break;
    case tgSingle:
        visitor.Float(TakeSingle(), tag);
        break;
    case tgCurrency:
        visitor.Float(static_cast<long double>(TakeCurrency()), tag);
        break;
    case tgDate:
        visitor.Float(TakeDate(), tag);
        break;
    case tgDouble:
        visitor.Float(TakeDouble(), tag);
        break;
    case tgString:
    case tgLongString:
        visitor.String(TakeString());
        break;
    case tgWideString:
        visitor.WideString(TakeWideString(), tag);
        break;
    case tgUtf8String:
        visitor.WideString(TakeUtf8String(), tag);
        break;
    case tgNull:
    case tgIdent:
    case tgFalse:
    case tgTrue:
    case tgNil:
        visitor.Identifier(TakeIdentifier());
        break;
    case tgBinary:
        VisitBinary(visitor);
        break;
    case tgSet:
        VisitSet(visitor);
        break;
    case tgCollection:
        VisitCollection(visitor);
        break;
    default:
        FailInvalidPropertyValue();
    }
}

void TReader::VisitProperty(TValueVisitor& visitor)
{
    visitor.PropertyBegin(TakeShortStringView(scratch_));
    VisitValue(visitor);
    visitor.PropertyEnd();
}

void TReader::SkipValue()
{
    TValueVisitor skipper;
    VisitValue(skipper);
}

void TReader::VisitObject(TObjectVisitor& visitor)
{
    const TNestingLevel nesting(*this);
    std::int32_t childPosition = 0;
    const TPrefixFlags flags = TakeObjectPrefix(childPosition);
    const std::string className = TakeShortString();
    const std::string objectName = TakeShortString();
    visitor.ObjectBegin(flags, childPosition, className, objectName);
    while (!AtEndMarker())
        VisitProperty(visitor);
    ExpectEndMarker();
    while (!AtEndMarker())
        VisitObject(visitor);
    ExpectEndMarker();
    visitor.ObjectEnd();
}

void TReader::VisitList(TValueVisitor& visitor)
{
    const TNestingLevel nesting(*this);
    TakeTag();
    visitor.ListBegin();
    while (!AtEndMarker()) {
        visitor.ListElement();
        VisitValue(visitor);
    }
    ExpectEndMarker();
    visitor.ListEnd();
}

void TReader::VisitSet(TValueVisitor& visitor)
{
    TakeTag();
    visitor.SetBegin();
    for (std::string_view member = TakeShortStringView(scratch_); !member.empty();
         member = TakeShortStringView(scratch_))
        visitor.SetMember(member);
    visitor.SetEnd();
}

// Each item: an optional order value (tags 2-4), tgList, property records,
// an end marker; an end marker after the last item.
void TReader::VisitCollection(TValueVisitor& visitor)
{
    const TNestingLevel nesting(*this);
    TakeTag();
    visitor.CollectionBegin();
    while (!AtEndMarker()) {
        std::optional<std::int32_t> order;
        const TValueTag tag = PeekTag();
        if (tag == tgInt8 || tag == tgInt16 || tag == tgInt32)
            order = TakeInteger();
        visitor.ItemBegin(order);
        ExpectTag(tgList);
        while (!AtEndMarker())
            VisitProperty(visitor);
        ExpectEndMarker();
        visitor.ItemEnd();
    }
    ExpectEndMarker();
    visitor.CollectionEnd();
}

void TReader::VisitBinary(TValueVisitor& visitor)
{
    TakeTag();
    const std::int32_t count = ReadInt32();
    const std::size_t size = count > 0 ? static_cast<std::size_t>(count) : 0;
    visitor.BinaryBegin(size);
    ReadChunks(size, [&visitor](const unsigned char* bytes, std::size_t n) { visitor.BinaryBytes(bytes, n); });
    visitor.BinaryEnd();
}

}  // namespace formconv
