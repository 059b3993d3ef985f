/*
 * Gathers small writes in one block and passes it on when the next write would not fit. The first
 * short write sets a lasting failure: later writes return 0 and a flush throws. The owner must
 * flush at the end, as destruction writes nothing out.
 */
#include "BufferedOutput.h"

#include "rtl/Exception.h"
#include "rtl/StringTable.h"

#include <algorithm>
#include <cstring>

namespace tolvexc {

TBufferedOutput::TBufferedOutput(rtl::TStream& destination)
    : destination_(destination), buffer_(std::make_unique_for_overwrite<char[]>(MaxBlock))
{
}

std::size_t TBufferedOutput::Read(void*, std::size_t)
{
    return 0;
}

bool TBufferedOutput::Drain()
{
    if (used_ != 0 && !failed_)
        failed_ = destination_.Write(buffer_.get(), used_) != used_;
    used_ = 0;
    return !failed_;
}

std::size_t TBufferedOutput::Write(const void* buffer, std::size_t count)
{
    if (failed_)
        return 0;
    const auto* in = static_cast<const char*>(buffer);
    if (used_ + count > MaxBlock && !Drain())
        return 0;
    // The block is empty here: had it held even one byte, the sum above would have exceeded
    // MaxBlock and drained it. Writing directly therefore keeps the bytes in order.
    if (count >= MaxBlock) {
        failed_ = destination_.Write(in, count) != count;
    } else {
        std::memcpy(buffer_.get() + used_, in, count);
        used_ += count;
    }
    if (failed_)
        return 0;
    written_ += static_cast<std::int64_t>(count);
    return count;
}

std::int64_t TBufferedOutput::Seek(std::int64_t offset, rtl::SeekOrigin origin)
{
    // Current and End give the same target, since the position is the end.
    const std::int64_t target = origin == rtl::SeekOrigin::Begin ? offset : written_ + offset;
    if (target != written_)
        throw rtl::EWriteError(rtl::LoadStr(rtl::SWriteError));
    return written_;
}

void TBufferedOutput::Flush()
{
    if (!Drain())
        throw rtl::EWriteError(rtl::LoadStr(rtl::SWriteError));
}

}  // namespace tolvexc
