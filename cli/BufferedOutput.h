// Collects the conversions' small writes into large blocks for another
// stream. A write the destination does not take in full is reported as a
// short write (the conversions turn it into the stream write error); it
// never throws, so a writer flushing in its destructor is safe.
#pragma once

#include "rtl/Stream.h"

#include <memory>

namespace tolvexc {

class TBufferedOutput : public rtl::TStream {
public:
    static constexpr std::size_t MaxBlock = 1024 * 1024;

    // Writes blocks of MaxBlock bytes. The buffer of a small file costs no
    // more: the allocator hands the same block out again for the next one.
    explicit TBufferedOutput(rtl::TStream& destination);

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    // Only the position itself can be asked for.
    std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override;

    // Hands the collected bytes to the destination; fails with the stream
    // write error when any write fell short.
    void Flush();

private:
    bool Drain();

    rtl::TStream& destination_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::int64_t written_ = 0;
    bool failed_ = false;
};

}  // namespace tolvexc
