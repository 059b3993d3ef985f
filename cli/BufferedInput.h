// Reads another stream in large blocks, so that the conversions' small reads
// cost no system call each, and lets a pipe seek: forwards by reading on,
// backwards within the bytes it still holds. The last LookBack bytes before
// the read position always stay, which covers the resource header's step
// back and the text lexer handing back the rest of its 4096-byte buffer.
#pragma once

#include "rtl/Stream.h"

#include <span>
#include <string_view>

namespace tolvexc {

class TBufferedInput : public rtl::TStream {
public:
    static constexpr std::size_t LookBack = 16 * 1024;
    static constexpr std::size_t MaxBlock = 1024 * 1024;
    static constexpr std::size_t Capacity = LookBack + MaxBlock;

    // Reads blocks of MaxBlock bytes into the caller's buffer of Capacity
    // bytes, which outlives the input.
    TBufferedInput(rtl::TStream& source, std::span<char> buffer);

    std::size_t Read(void* buffer, std::size_t count) override;
    // The bytes as they lie in the buffer, up to its end.
    std::string_view ReadView(char* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    // Seeking before the held bytes, or to the end, needs a source that
    // seeks; a pipe fails with the stream read error.
    std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override;

    // Up to count bytes from the read position, without consuming them.
    std::string_view Peek(std::size_t count);

private:
    bool Fill();
    std::size_t ReadDirect(char* out, std::size_t count);
    std::int64_t SourceStart();
    void SkipForward(std::int64_t count);

    rtl::TStream& source_;
    std::int64_t sourceStart_ = 0;
    bool sourceStartKnown_ = false;
    char* const buffer_;
    // The buffer holds input bytes from offset bufferOffset_ on: end_ of them.
    std::int64_t bufferOffset_ = 0;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

}  // namespace tolvexc
