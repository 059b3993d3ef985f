// The buffered writer of binary form streams: puts signatures, prefixes,
// names and values with the canonical encodings (smallest integer tag, short
// or long string, False/True/Null/nil by their own tags), and the string and
// integer encodings of the newer designers.
#pragma once

#include "ValueTag.h"

#include "rtl/BufferedWriter.h"
#include "rtl/Stream.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace formconv {

class TWriter {
public:
    // Puts through a buffered writer of its own, which hands the output
    // blocks of bufferSize bytes.
    TWriter(rtl::TStream& output, std::size_t bufferSize);
    // Puts through the caller's writer.
    explicit TWriter(rtl::TBufferedWriter& output);
    TWriter(const TWriter&) = delete;
    TWriter& operator=(const TWriter&) = delete;

    // A full buffer is handed to the output only when more bytes follow.
    void PutBytes(const void* bytes, std::size_t count) { out_.Write(bytes, count); }
    // Hands the buffered bytes to the output in one write; fails with the
    // stream write error when the output takes fewer. A writer released
    // without it offers them too, but drops a failure (rtl::TBufferedWriter).
    void Flush() { out_.Flush(); }

    void PutTag(TValueTag tag) { PutByte(tag); }
    void PutSignature();
    // Nothing when the flags are empty; else the prefix byte, followed by the
    // child position when pfChildPos is set.
    void PutObjectPrefix(TPrefixFlags flags, std::int32_t childPosition);
    // A length byte and at most the first 255 bytes.
    void PutShortString(std::string_view text)
    {
        const std::size_t length = text.size() < 256 ? text.size() : 255;
        PutPrefixed(static_cast<std::uint8_t>(length), text.data(), length);
    }
    void PutString(std::string_view text);
    // As the tag says: tgString (at most 255 bytes) or tgLongString.
    void PutString(std::string_view text, TValueTag tag);
    void PutWideString(std::u16string_view text);
    // As the newer designers write strings: an ASCII string with PutString;
    // any other one as tgUtf8String when its UTF-8 is shorter than its
    // UTF-16 (2 bytes a unit), else (a tie, or a surrogate without its
    // partner, which UTF-8 cannot hold) with PutWideString.
    void PutUnicodeString(std::u16string_view text);
    // tgUtf8String; a surrogate without its partner fails with the write
    // error, since UTF-8 cannot hold it.
    void PutUtf8String(std::u16string_view text);
    // In the smallest of 8, 16 and 32 bits that holds the value.
    void PutInteger(std::int32_t value)
    {
        if (value >= -128 && value <= 127)
            PutTagged(tgInt8, static_cast<std::int8_t>(value));
        else if (value >= -32768 && value <= 32767)
            PutTagged(tgInt16, static_cast<std::int16_t>(value));
        else
            PutTagged(tgInt32, value);
    }
    // PutInteger within 32 bits, else tgInt64 and 8 bytes.
    void PutInt64(std::int64_t value);
    // In the width of the tag (tgInt8, tgInt16, tgInt32 or tgInt64), which
    // must hold the value.
    void PutInteger(std::int64_t value, TValueTag tag);
    void PutExtended(long double value);
    void PutSingle(float value);
    // The amount multiplied by 10000.
    void PutCurrency(std::int64_t scaledValue);
    void PutDate(double value);
    void PutDouble(double value);
    void PutIdentifier(std::string_view text);
    void PutListBegin() { PutTag(tgList); }
    void PutEndMarker() { PutTag(tgNull); }
    // Lets the filler write the block into a memory stream, then puts it. When
    // the filler fails nothing has been put.
    void PutBinary(const std::function<void(rtl::TStream&)>& filler);
    // The tag and count of a block whose count bytes the caller puts next.
    void PutBinaryBegin(std::size_t count)
    {
        PutTag(tgBinary);
        PutLength(count);
    }

private:
    void PutByte(std::uint8_t byte) { out_.Write(static_cast<char>(byte)); }
    template <class T>
    void PutValue(const T& value) { PutBytes(&value, sizeof value); }
    // A tag or a length byte with the bytes that follow it.
    void PutPrefixed(std::uint8_t byte, const void* bytes, std::size_t count)
    {
        out_.Write(static_cast<char>(byte), bytes, count);
    }
    template <class T>
    void PutTagged(TValueTag tag, const T& value) { PutPrefixed(tag, &value, sizeof value); }
    // The int32 length of a long string, wide string or binary block.
    void PutLength(std::size_t length);
    void PutUtf8Bytes(std::string_view utf8);

    std::optional<rtl::TBufferedWriter> own_;
    rtl::TBufferedWriter& out_;
};

}  // namespace formconv
