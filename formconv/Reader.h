// The buffered reader of binary form streams: tags and the payloads they
// announce, read front to back through one buffer.
#pragma once

#include "Filer.h"
#include "ValueTag.h"
#include "ValueVisitor.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace formconv {

class TReader : public TFiler {
public:
    // The buffer is filled with one read of up to bufferSize bytes whenever
    // it is exhausted; a read that delivers nothing is the stream read error.
    TReader(rtl::TStream& stream, std::size_t bufferSize);

    // Fails with the invalid stream format error unless the next 4 bytes are
    // the signature "TPF0".
    void CheckSignature();

    TValueTag TakeTag()
    {
        return static_cast<TValueTag>(pos_ < end_ ? buffer_[pos_++] : TakeByteSlow());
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
        const std::size_t length = TakeTag();
        if (length <= end_ - pos_) {
            const char* bytes = reinterpret_cast<const char*>(buffer_.get() + pos_);
            pos_ += length;
            return {bytes, length};
        }
        scratch.resize(length);
        ReadSlow(reinterpret_cast<unsigned char*>(scratch.data()), length);
        return scratch;
    }

    // Takes one value whatever its tag and tells the visitor what it holds;
    // a tag that starts no value fails with the invalid property value
    // error. The one walk over values: whoever reads values goes through it.
    void VisitValue(TValueVisitor& visitor);
    // A property record: its name, then its value.
    void VisitProperty(TValueVisitor& visitor);
    void SkipValue();
    // An object record with its properties and, in turn, its children.
    void VisitObject(TObjectVisitor& visitor);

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
                std::memcpy(data, buffer_.get() + pos_, count);
            pos_ += count;
        } else {
            ReadSlow(static_cast<unsigned char*>(data), count);
        }
    }
    std::int32_t ReadInt32();

private:
    // One level of objects, lists or collections for its lifetime; opening
    // one deeper than MaxNestingDepth fails with the nesting error instead
    // of exhausting the stack.
    class TNestingLevel {
    public:
        explicit TNestingLevel(TReader& reader);
        ~TNestingLevel() { --depth_; }
        TNestingLevel(const TNestingLevel&) = delete;
        TNestingLevel& operator=(const TNestingLevel&) = delete;

    private:
        int& depth_;
    };

    unsigned char TakeByteSlow();
    void ReadSlow(unsigned char* data, std::size_t count);
    void Refill();
    // count contiguous bytes: in the buffer when it holds them, else in scratch.
    const unsigned char* Contiguous(std::size_t count, unsigned char* scratch);
    std::size_t TakeLength();
    std::int64_t ReadInt64();
    std::string ReadBytes(std::size_t count);
    double TakeFloat64(TValueTag ownTag);
    template <typename Chunk>
    void ReadChunks(std::size_t count, Chunk chunk);
    void VisitList(TValueVisitor& visitor);
    void VisitSet(TValueVisitor& visitor);
    void VisitCollection(TValueVisitor& visitor);
    void VisitBinary(TValueVisitor& visitor);

    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    int depth_ = 0;
    // Names and set members that straddle two fillings of the buffer.
    std::string scratch_;
};

}  // namespace formconv
