// The buffered reader of binary form streams: tags and the payloads they
// announce, read front to back through one buffer.
#pragma once

#include "Filer.h"
#include "ValueTag.h"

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

    // Each takes a tag and its payload; a tag of the wrong kind fails with
    // the invalid property value error, and so does a negative length.
    std::int32_t TakeInteger();
    std::string TakeString();
    std::u16string TakeWideString();
    std::string TakeIdentifier();
    // A float of the type's own tag, or else an integer value.
    long double TakeExtended();
    float TakeSingle();
    // The amount multiplied by 10000.
    std::int64_t TakeCurrency();
    double TakeDate();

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
    unsigned char TakeByteSlow();
    void ReadSlow(unsigned char* data, std::size_t count);
    void Refill();
    // count contiguous bytes: in the buffer when it holds them, else in scratch.
    const unsigned char* Contiguous(std::size_t count, unsigned char* scratch);
    std::size_t TakeLength();
    template <typename Chunk>
    void ReadChunks(std::size_t count, Chunk chunk);

    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

}  // namespace formconv
