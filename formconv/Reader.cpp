#include "Reader.h"

#include "rtl/Exception.h"
#include "rtl/StringTable.h"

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
    std::size_t length;
    switch (TakeTag()) {
    case tgString:
        return TakeShortString();
    case tgLongString:
        length = TakeLength();
        break;
    default:
        FailInvalidPropertyValue();
    }
    std::string text;
    ReadChunks(length, [&text](const unsigned char* bytes, std::size_t n) {
        text.append(reinterpret_cast<const char*>(bytes), n);
    });
    return text;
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
    unsigned char scratch[8];
    return static_cast<std::int64_t>(LoadLittleEndian(Contiguous(8, scratch), 8));
}

double TReader::TakeDate()
{
    if (TakeTag() != tgDate) {
        --pos_;
        return TakeInteger();
    }
    unsigned char scratch[8];
    return std::bit_cast<double>(LoadLittleEndian(Contiguous(8, scratch), 8));
}

}  // namespace formconv
