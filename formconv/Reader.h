// The buffered reader of binary form streams: tags and the payloads they
// announce, read front to back through one buffer.
#pragma once

#include "NestingLevel.h"
#include "ValueTag.h"
#include "ValueVisitor.h"

#include "rtl/Exception.h"
#include "rtl/Stream.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace formconv {

// The stream is little-endian, as the host is.
static_assert(std::endian::native == std::endian::little);

template <class Value>
Value LoadLittleEndian(const unsigned char* bytes)
{
    Value value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The value of an extended value's ten bytes as the reader reads it: the
// bytes of a normal value as they are, the other encodings by their meaning
// (a NaN's payload and an encoding without the leading bit are not kept).
long double DecodeExtended(const unsigned char* bytes);

class TReader {
public:
    // The bytes come in pieces of up to bufferSize, one read each, whenever
    // the piece before is exhausted: from the stream's own buffer when it has
    // one (TStream::ReadView), else read into the reader's. A read that
    // delivers nothing is the stream read error.
    TReader(rtl::TStream& stream, std::size_t bufferSize);
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

    // Fails with the invalid stream format error unless the next 4 bytes are
    // the signature "TPF0".
    void CheckSignature();

    // Where the value or the record last begun by the walk starts in the
    // stream (its offset from the stream's own start, which the stream must
    // tell), for naming the place of a failure; nothing when the stream
    // cannot tell.
    rtl::InputPlace RecordPlace();

    TValueTag TakeTag()
    {
        return static_cast<TValueTag>(pos_ < end_ ? bytes_[pos_++] : TakeByteSlow());
    }
    // The byte just taken is always still in the buffer, so stepping back
    // never touches the stream.
    TValueTag PeekTag()
    {
        const TValueTag tag = TakeTag();
        --pos_;
        return tag;
    }
    bool AtEndMarker() { return PeekTag() == tgNull; }
    // Fails with the invalid property value error when the next byte differs.
    void ExpectTag(TValueTag tag);
    void ExpectEndMarker() { ExpectTag(tgNull); }

    // Takes the prefix byte (0xF0 or more) when one comes next and returns
    // its flags; the child position is set only when pfChildPos is.
    TPrefixFlags TakeObjectPrefix(std::int32_t& childPosition);
    std::string TakeShortString();
    // The same as a view: into the buffer when the bytes lie there whole,
    // else into scratch. Valid until the next read.
    std::string_view TakeShortStringView(std::string& scratch)
    {
        if (pos_ < end_ && bytes_[pos_] < end_ - pos_) {
            const std::size_t length = bytes_[pos_];
            const char* bytes = reinterpret_cast<const char*>(bytes_ + pos_ + 1);
            pos_ += 1 + length;
            return {bytes, length};
        }
        return TakeShortStringSlow(scratch);
    }

    // Takes one value whatever its tag and tells the visitor what it holds;
    // a tag that starts no value fails with the invalid property value
    // error. The one walk over values: whoever reads values goes through it.
    void VisitValue(TValueVisitor& visitor);
    void SkipValue();
    // An object record with its properties and, in turn, its children.
    void VisitObject(TObjectVisitor& visitor);
    // The same walk for a visitor of a final class: the walk is made for that
    // class, so its callbacks for objects, properties and the common values
    // are called directly instead of through the table of virtual functions.
    template <class Visitor>
        requires std::is_final_v<Visitor>
    void VisitObject(Visitor& visitor)
    {
        WalkObject(visitor);
    }

    // Each takes a tag and its payload; a tag of the wrong kind fails with
    // the invalid property value error, and so does a negative length.
    std::int32_t TakeInteger();
    std::string TakeString();
    std::u16string TakeWideString();
    // A tgUtf8String decoded to UTF-16; bytes that are not well-formed UTF-8
    // fail with the invalid property value error.
    std::u16string TakeUtf8String();
    std::string TakeIdentifier();
    // A number of the type's own tag, or else an integer value of tags 2-4.
    std::int64_t TakeInt64();
    long double TakeExtended();
    float TakeSingle();
    // The amount multiplied by 10000.
    std::int64_t TakeCurrency();
    double TakeDate();
    double TakeDouble();

    // Payload bytes without a tag.
    void Read(void* data, std::size_t count)
    {
        if (count <= end_ - pos_) {
            if (count != 0)
                std::memcpy(data, bytes_ + pos_, count);
            pos_ += count;
        } else {
            ReadSlow(static_cast<unsigned char*>(data), count);
        }
    }
    std::int32_t ReadInt32()
    {
        unsigned char scratch[4];
        return LoadLittleEndian<std::int32_t>(Contiguous(4, scratch));
    }

private:
    unsigned char TakeByteSlow();
    std::string_view TakeShortStringSlow(std::string& scratch);
    void ReadSlow(unsigned char* data, std::size_t count);
    void Refill();
    // count contiguous bytes: in the buffer when it holds them, else in scratch.
    const unsigned char* Contiguous(std::size_t count, unsigned char* scratch)
    {
        if (count <= end_ - pos_) {
            const unsigned char* bytes = bytes_ + pos_;
            pos_ += count;
            return bytes;
        }
        ReadSlow(scratch, count);
        return scratch;
    }
    std::size_t TakeLength();
    std::int64_t ReadInt64()
    {
        unsigned char scratch[8];
        return LoadLittleEndian<std::int64_t>(Contiguous(8, scratch));
    }
    // The payloads of the integer tags 2, 3, 4 and 19, and of the float tags
    // 5, 15, 16 (its stored integer), 17 and 21. The walk reads the integers
    // in place, in the case of each tag.
    std::int64_t IntegerPayload(TValueTag tag)
    {
        unsigned char scratch[2];
        switch (tag) {
        case tgInt8:
            return static_cast<std::int8_t>(TakeTag());
        case tgInt16:
            return LoadLittleEndian<std::int16_t>(Contiguous(2, scratch));
        case tgInt32:
            return ReadInt32();
        case tgInt64:
            return ReadInt64();
        default:
            FailInvalidPropertyValue();
        }
    }
    long double FloatPayload(TValueTag tag);
    template <class Number>
    Number TakeNumber(TValueTag ownTag);
    template <typename Chunk>
    void ReadChunks(std::size_t count, Chunk chunk);
    // The string payloads of tags 6, 12, 18 and 20, each valid until the next
    // read.
    std::string_view StringPayload(TValueTag tag);
    std::u16string_view WidePayload(TValueTag tag);
    std::string_view IdentifierText(TValueTag tag)
    {
        switch (tag) {
        case tgNull:
            return "Null";
        case tgIdent:
            return TakeShortStringView(scratch_);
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
    // The walk, for the static class of the visitor.
    template <class Visitor>
    void WalkValue(Visitor& visitor);
    // The values of the tags WalkValue leaves, after their tag.
    void VisitOtherValue(TValueTag tag, TValueVisitor& visitor);
    template <class Visitor>
    void WalkProperty(Visitor& visitor, std::string_view name);
    // Property records and the end marker after them.
    template <class Visitor>
    void WalkProperties(Visitor& visitor);
    template <class Visitor>
    void WalkObject(Visitor& visitor);
    // The values after their tag.
    template <class Visitor>
    void WalkList(Visitor& visitor);
    template <class Visitor>
    void WalkSet(Visitor& visitor);
    template <class Visitor>
    void WalkCollection(Visitor& visitor);
    template <class Visitor>
    void WalkBinary(Visitor& visitor);
    [[noreturn]] static void FailInvalidPropertyValue();
    [[noreturn]] static void FailNestingTooDeep();

    rtl::TStream& stream_;
    std::unique_ptr<unsigned char[]> buffer_;
    const std::size_t bufferSize_;
    // The piece being read: in buffer_ or in the stream's buffer.
    const unsigned char* bytes_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    // Where the walk's current value or record begins, from the start of
    // the piece being read (negative when it began in an earlier piece).
    std::ptrdiff_t recordPos_ = 0;
    // Objects, lists and collections open around the value being read.
    int depth_ = 0;
    // Names, set members and strings that straddle two fillings of the
    // buffer, and the units of wide strings.
    std::string scratch_;
    std::string className_;
    std::u16string units_;
};

// Runs the walk; a read error of the form (not of the system) is given the
// place of the value or record that failed.
template <class Walk>
void WalkNamingPlace(TReader& reader, Walk walk)
{
    try {
        walk();
    } catch (rtl::EReadError& e) {
        if (!e.Reason())
            e.SetPlace(reader.RecordPlace());
        throw;
    }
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
        chunk(bytes_ + pos_, n);
        pos_ += n;
        count -= n;
    }
}

// The tags of most values are taken here, each in a case of its own, so
// that their payloads are read in place, and the walk can take this part
// in place in its loops; the others in a function of its own, through the
// visitor's virtual functions.
template <class Visitor>
inline void TReader::WalkValue(Visitor& visitor)
{
    recordPos_ = static_cast<std::ptrdiff_t>(pos_);
    const TValueTag tag = TakeTag();
    switch (tag) {
    case tgInt8:
        visitor.Integer(IntegerPayload(tgInt8), tag);
        break;
    case tgInt16:
        visitor.Integer(IntegerPayload(tgInt16), tag);
        break;
    case tgExtended:
    case tgSingle:
    case tgCurrency:
    case tgDate:
    case tgDouble:
        visitor.Float(FloatPayload(tag), tag);
        break;
    case tgString:
        visitor.String(TakeShortStringView(scratch_), tgString);
        break;
    case tgIdent:
        visitor.Identifier(IdentifierText(tgIdent));
        break;
    case tgFalse:
    case tgTrue:
        visitor.Identifier(IdentifierText(tag));
        break;
    case tgSet:
        WalkSet(visitor);
        break;
    default:
        VisitOtherValue(tag, visitor);
    }
}

template <class Visitor>
void TReader::WalkProperty(Visitor& visitor, std::string_view name)
{
    visitor.PropertyBegin(name);
    WalkValue(visitor);
    visitor.PropertyEnd();
}

// A name's length byte of 0 is the end marker: each length byte read is
// either.
template <class Visitor>
void TReader::WalkProperties(Visitor& visitor)
{
    for (;;) {
        recordPos_ = static_cast<std::ptrdiff_t>(pos_);
        const std::string_view name = TakeShortStringView(scratch_);
        if (name.empty())
            return;
        WalkProperty(visitor, name);
    }
}

// The class name is kept in a store of its own: reading the object name may
// refill the buffer it lies in.
template <class Visitor>
void TReader::WalkObject(Visitor& visitor)
{
    recordPos_ = static_cast<std::ptrdiff_t>(pos_);
    const TNestingLevel nesting(depth_, FailNestingTooDeep);
    std::int32_t childPosition = 0;
    const TPrefixFlags flags = TakeObjectPrefix(childPosition);
    className_ = TakeShortStringView(scratch_);
    visitor.ObjectBegin(flags, childPosition, className_, TakeShortStringView(scratch_));
    WalkProperties(visitor);
    while (!AtEndMarker())
        WalkObject(visitor);
    ExpectEndMarker();
    visitor.ObjectEnd();
}

template <class Visitor>
void TReader::WalkList(Visitor& visitor)
{
    const TNestingLevel nesting(depth_, FailNestingTooDeep);
    visitor.ListBegin();
    while (!AtEndMarker()) {
        visitor.ListElement();
        WalkValue(visitor);
    }
    ExpectEndMarker();
    visitor.ListEnd();
}

template <class Visitor>
void TReader::WalkSet(Visitor& visitor)
{
    visitor.SetBegin();
    for (std::string_view member = TakeShortStringView(scratch_); !member.empty();
         member = TakeShortStringView(scratch_))
        visitor.SetMember(member);
    visitor.SetEnd();
}

// Each item: an optional order value (tags 2-4), tgList, property records,
// an end marker; an end marker after the last item.
template <class Visitor>
void TReader::WalkCollection(Visitor& visitor)
{
    const TNestingLevel nesting(depth_, FailNestingTooDeep);
    visitor.CollectionBegin();
    while (!AtEndMarker()) {
        recordPos_ = static_cast<std::ptrdiff_t>(pos_);
        std::optional<std::int32_t> order;
        const TValueTag tag = PeekTag();
        if (tag == tgInt8 || tag == tgInt16 || tag == tgInt32)
            order = TakeInteger();
        visitor.ItemBegin(order);
        ExpectTag(tgList);
        WalkProperties(visitor);
        visitor.ItemEnd();
    }
    ExpectEndMarker();
    visitor.CollectionEnd();
}

template <class Visitor>
void TReader::WalkBinary(Visitor& visitor)
{
    const std::int32_t count = ReadInt32();
    const std::size_t size = count > 0 ? static_cast<std::size_t>(count) : 0;
    visitor.BinaryBegin(size);
    ReadChunks(size, [&visitor](const unsigned char* bytes, std::size_t n) { visitor.BinaryBytes(bytes, n); });
    visitor.BinaryEnd();
}

}  // namespace formconv
