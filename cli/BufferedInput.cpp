#include "BufferedInput.h"

#include "rtl/Raise.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace tolvexc {

TBufferedInput::TBufferedInput(rtl::TStream& source, std::span<char> buffer)
    : source_(source), buffer_(buffer.data())
{
    assert(buffer.size() == Capacity);
}

// Keeps the look-back bytes before the read position and the unread ones,
// and reads more after them. Returns false at the end of the input. A
// source delivers all it is asked for until its end, so a short read is the
// end and needs no further read to tell.
bool TBufferedInput::Fill()
{
    if (atEnd_)
        return false;
    const std::size_t keepFrom = position_ > LookBack ? position_ - LookBack : 0;
    if (keepFrom > 0) {
        std::memmove(buffer_, buffer_ + keepFrom, end_ - keepFrom);
        bufferOffset_ += static_cast<std::int64_t>(keepFrom);
        position_ -= keepFrom;
        end_ -= keepFrom;
    }
    const std::size_t wanted = Capacity - end_;
    const std::size_t got = source_.Read(buffer_ + end_, wanted);
    end_ += got;
    atEnd_ = got < wanted;
    return got != 0;
}

std::size_t TBufferedInput::Read(void* buffer, std::size_t count)
{
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        if (position_ == end_ && count - done >= MaxBlock && !atEnd_) {
            done += ReadDirect(out + done, count - done);
            continue;
        }
        if (position_ == end_ && !Fill())
            break;
        const std::size_t n = std::min(count - done, end_ - position_);
        std::memcpy(out + done, buffer_ + position_, n);
        position_ += n;
        done += n;
    }
    return done;
}

// A read of a block or more goes straight into the caller's buffer, not
// through this one (a document read whole would be copied twice); the last
// look-back bytes of it are kept, as a refill keeps them.
std::size_t TBufferedInput::ReadDirect(char* out, std::size_t count)
{
    const std::size_t got = source_.Read(out, count);
    const std::size_t kept = std::min(got, LookBack);
    std::memcpy(buffer_, out + got - kept, kept);
    bufferOffset_ += static_cast<std::int64_t>(end_ + got - kept);
    position_ = end_ = kept;
    atEnd_ = got < count;
    return got;
}

std::string_view TBufferedInput::ReadView(char*, std::size_t count)
{
    if (position_ == end_ && !Fill())
        return {};
    const std::size_t n = std::min(count, end_ - position_);
    position_ += n;
    return {buffer_ + position_ - n, n};
}

std::size_t TBufferedInput::Write(const void*, std::size_t)
{
    return 0;
}

std::string_view TBufferedInput::Peek(std::size_t count)
{
    while (end_ - position_ < count && end_ < Capacity && Fill()) {
    }
    return {buffer_ + position_, std::min(count, end_ - position_)};
}

void TBufferedInput::SkipForward(std::int64_t count)
{
    while (count > 0) {
        if (position_ == end_ && !Fill())
            rtl::Raise<rtl::EReadError>(rtl::SReadError);
        const auto n = std::min<std::int64_t>(count, static_cast<std::int64_t>(end_ - position_));
        position_ += static_cast<std::size_t>(n);
        count -= n;
    }
}

// Where the first byte of this stream lies in the source; asks the source,
// so only a source that seeks can answer.
std::int64_t TBufferedInput::SourceStart()
{
    if (!sourceStartKnown_) {
        sourceStart_ = source_.Position() - bufferOffset_ - static_cast<std::int64_t>(end_);
        sourceStartKnown_ = true;
    }
    return sourceStart_;
}

std::int64_t TBufferedInput::Seek(std::int64_t offset, rtl::SeekOrigin origin)
{
    const std::int64_t current = bufferOffset_ + static_cast<std::int64_t>(position_);
    std::int64_t target = current + offset;
    if (origin == rtl::SeekOrigin::Begin) {
        target = offset;
    } else if (origin == rtl::SeekOrigin::End) {
        const std::int64_t start = SourceStart();
        const std::int64_t here = source_.Position();
        target = source_.Seek(0, rtl::SeekOrigin::End) - start + offset;
        source_.Seek(here, rtl::SeekOrigin::Begin);
    }
    if (target < 0)
        rtl::Raise<rtl::EReadError>(rtl::SReadError);
    const std::int64_t held = bufferOffset_ + static_cast<std::int64_t>(end_);
    if (target >= bufferOffset_ && target <= held) {
        position_ = static_cast<std::size_t>(target - bufferOffset_);
    } else if (target > held) {
        position_ = end_;
        SkipForward(target - held);
    } else {
        source_.Seek(SourceStart() + target, rtl::SeekOrigin::Begin);
        bufferOffset_ = target;
        position_ = end_ = 0;
        atEnd_ = false;
    }
    return target;
}

}  // namespace tolvexc
