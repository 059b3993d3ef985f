// The buffered writer every output goes through: bytes collect in a block of
// fixed size, which reaches the stream when it is full and more bytes follow
// (or room asked for in place is not left), and on Flush. The stream may
// keep the block and hand back another one to fill (TStream::WriteBlock).
//
// Failures: a write the stream does not take in full is the stream write
// error, raised by the Write that needed the room or by Flush; the bytes
// refused are not offered again. The destructor never throws: it offers
// what is left and drops a failure, since a writer released without its
// Flush belongs to an output that is failing already.
#pragma once

#include "CopyBytes.h"
#include "Stream.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace rtl {

class TBufferedWriter {
public:
    // Collects in a block of its own.
    TBufferedWriter(TStream& stream, std::size_t bufferSize);
    // Collects in the caller's block, which outlives the writer.
    TBufferedWriter(TStream& stream, std::span<char> buffer);
    ~TBufferedWriter();
    TBufferedWriter(const TBufferedWriter&) = delete;
    TBufferedWriter& operator=(const TBufferedWriter&) = delete;

    void Write(char byte)
    {
        if (used_ == size_)
            Flush();
        buffer_[used_++] = byte;
    }
    void Write(const void* bytes, std::size_t count)
    {
        if (count <= size_ - used_) {
            CopyBytes(buffer_ + used_, static_cast<const char*>(bytes), count);
            used_ += count;
        } else {
            WriteSlow(static_cast<const char*>(bytes), count);
        }
    }
    void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
    // A byte and the bytes after it (a tag and its payload, a length and
    // its string): one write while the room lasts. An empty run may have no
    // address, as an empty view has none.
    void Write(char first, const void* bytes, std::size_t count)
    {
        // Members are read once: a store of a char may alias them.
        char* const to = buffer_ + used_;
        if (count < size_ - used_) {
            used_ += 1 + count;
            to[0] = first;
            CopyBytes(to + 1, static_cast<const char*>(bytes), count);
        } else {
            WriteSlow(first, static_cast<const char*>(bytes), count);
        }
    }

    // Room for count bytes (at most the buffer's size) to be written in
    // place, then handed on with Commit and the end of what was written.
    char* Reserve(std::size_t count)
    {
        assert(count <= size_);
        if (count > size_ - used_)
            Flush();
        return buffer_ + used_;
    }
    void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_); }

    // Copies the rest of source, read straight into the buffer; returns the
    // byte count.
    std::int64_t CopyFrom(TStream& source);

    // Hands the bytes it holds to the stream in one write.
    void Flush();

    std::size_t Size() const { return size_; }
    // How many bytes were written through the writer.
    std::int64_t Position() const { return drained_ + static_cast<std::int64_t>(used_); }
    // Writes count bytes over those written at an earlier position: in the
    // buffer while they are still there, else through the stream, which
    // then must seek.
    void Overwrite(std::int64_t position, const void* bytes, std::size_t count);

private:
    void WriteSlow(const char* bytes, std::size_t count);
    void WriteSlow(char first, const char* bytes, std::size_t count);

    TStream& stream_;
    std::unique_ptr<char[]> own_;
    char* buffer_;
    const std::size_t size_;
    std::size_t used_ = 0;
    // Bytes handed to the stream so far.
    std::int64_t drained_ = 0;
};

}  // namespace rtl
