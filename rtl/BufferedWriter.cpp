/*
 * Gathers small writes into a block and passes it to the stream when room is needed or on Flush.
 * Bytes already passed on are counted in drained_ and those still waiting in used_, so their sum
 * is the writer's position. Overwrite uses drained_ to tell whether earlier bytes are still in the
 * block.
 */
#include "BufferedWriter.h"

#include <algorithm>
#include <cassert>

namespace rtl {

TBufferedWriter::TBufferedWriter(TStream& stream, std::size_t bufferSize)
    : stream_(stream), own_(std::make_unique_for_overwrite<char[]>(bufferSize)), buffer_(own_.get()), size_(bufferSize)
{
    assert(bufferSize > 0);
}

TBufferedWriter::TBufferedWriter(TStream& stream, std::span<char> buffer)
    : stream_(stream), buffer_(buffer.data()), size_(buffer.size())
{
    assert(!buffer.empty());
}

TBufferedWriter::~TBufferedWriter()
{
    try {
        Flush();
    } catch (...) {
        // The failure that left the output unflushed is the one reported.
    }
}

void TBufferedWriter::Flush()
{
    // The counters change before the stream is called, so that after a failed write the
    // destructor's Flush does not offer the same bytes again.
    const std::size_t count = used_;
    used_ = 0;
    drained_ += static_cast<std::int64_t>(count);
    buffer_ = stream_.WriteBlock(buffer_, count);
}

void TBufferedWriter::WriteSlow(const char* bytes, std::size_t count)
{
    while (count > 0) {
        if (used_ == size_)
            Flush();
        const std::size_t n = std::min(count, size_ - used_);
        std::memcpy(buffer_ + used_, bytes, n);
        used_ += n;
        bytes += n;
        count -= n;
    }
}

void TBufferedWriter::WriteSlow(char first, const char* bytes, std::size_t count)
{
    Write(first);
    Write(bytes, count);
}

std::int64_t TBufferedWriter::CopyFrom(TStream& source)
{
    std::int64_t total = 0;
    for (;;) {
        if (used_ == size_)
            Flush();
        const std::size_t n = source.Read(buffer_ + used_, size_ - used_);
        if (n == 0)
            return total;
        used_ += n;
        total += static_cast<std::int64_t>(n);
    }
}

void TBufferedWriter::Overwrite(std::int64_t position, const void* bytes, std::size_t count)
{
    assert(position >= 0 && position + static_cast<std::int64_t>(count) <= Position());
    // With 100 bytes drained, position 104 is the fifth byte of the block.
    if (position >= drained_) {
        std::memcpy(buffer_ + (position - drained_), bytes, count);
        return;
    }
    // The range may begin in the stream and end in the block, so the block goes out first. The
    // seeks are relative because the stream need not have started at 0: with end 100, position 10
    // and count 4 they go back 90 and, after the write, forward 86.
    Flush();
    const std::int64_t end = Position();
    stream_.Seek(position - end, SeekOrigin::Current);
    stream_.WriteBuffer(bytes, count);
    stream_.Seek(end - position - static_cast<std::int64_t>(count), SeekOrigin::Current);
}

}  // namespace rtl
