// The byte stream every conversion reads from and writes to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rtl {

enum class SeekOrigin { Begin, Current, End };

class TStream {
public:
    virtual ~TStream() = default;

    // Reads up to count bytes; returns how many were delivered, 0 at the end.
    // Delivers every byte asked for unless the end of the data is reached.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // Reads up to count bytes, at least one unless at the end, and returns
    // where they lie: in buffer, or, from a stream that holds them in a
    // buffer of its own, there (valid until the next call on the stream),
    // which saves their copy.
    virtual std::string_view ReadView(char* buffer, std::size_t count);
    // Writes count bytes; returns how many were taken (fewer on failure), or
    // fails with the write error when the system refuses, naming its reason.
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
    // Moves the position and returns the new one.
    virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;

    // Reads exactly count bytes or fails with the stream read error.
    void ReadBuffer(void* buffer, std::size_t count);
    // Writes exactly count bytes or fails with the stream write error.
    void WriteBuffer(const void* buffer, std::size_t count);
    // Writes the full block of a buffered writer and returns the block the
    // writer fills next: this one, once written, or (from a stream that
    // writes on a thread of its own, and keeps the block meanwhile) another
    // one as large. Fails with the stream write error.
    virtual char* WriteBlock(char* block, std::size_t count);

    std::int64_t Position() { return Seek(0, SeekOrigin::Current); }
    void SetPosition(std::int64_t position) { Seek(position, SeekOrigin::Begin); }
    std::int64_t Size();

    // Copies the rest of source into this stream; returns the byte count.
    std::int64_t CopyFrom(TStream& source);

protected:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
};

}  // namespace rtl
