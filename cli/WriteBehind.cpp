/*
 * Passes blocks from the converting thread to one writing thread through a single slot, block_ and
 * pending_, guarded by mutex_. The converting thread fills the slot only when pending_ is 0, and
 * the writing thread sets it back to 0 once the target has returned. Every other use of the target
 * waits for that first, so the two threads never use it at once. A failure stays recorded in
 * failed_ and error_ and is raised on the calling thread.
 */
#include "WriteBehind.h"

#include "rtl/Raise.h"

namespace tolvexc {

TWriteBehind::TWriteBehind(rtl::TStream& target, std::span<char> spare) : target_(target), block_(spare.data())
{
}

TWriteBehind::~TWriteBehind()
{
    // The result is ignored because a destructor must not throw; whoever needs to know of a
    // failure calls Finish first.
    WaitForBlock();
}

std::size_t TWriteBehind::Read(void*, std::size_t)
{
    return 0;
}

std::size_t TWriteBehind::Write(const void* buffer, std::size_t count)
{
    if (!WaitForBlock())
        RaiseFailure();
    return target_.Write(buffer, count);
}

char* TWriteBehind::WriteBlock(char* block, std::size_t count)
{
    if (count == 0)
        return block;
    if (first_) {
        first_ = false;
        WriteBuffer(block, count);
        return block;
    }
    if (!WaitForBlock())
        RaiseFailure();
    // The blocks trade places: with A the writer's and B the spare, the second WriteBlock queues A
    // and returns B, and the third waits for A, queues B and returns A.
    char* const next = block_;
    {
        const std::lock_guard lock(mutex_);
        block_ = block;
        pending_ = count;
    }
    // Started only after pending_ is set, so the new thread finds its block at once and needs no
    // wake-up.
    if (!thread_.joinable())
        thread_ = std::jthread([this](std::stop_token stop) { WriteBlocks(stop); });
    changed_.notify_all();
    return next;
}

std::int64_t TWriteBehind::Seek(std::int64_t offset, rtl::SeekOrigin origin)
{
    // A failure is not raised here; failed_ stays set, and the next write or Finish raises it.
    WaitForBlock();
    return target_.Seek(offset, origin);
}

void TWriteBehind::Finish()
{
    if (!WaitForBlock())
        RaiseFailure();
}

void TWriteBehind::RaiseFailure() const
{
    if (error_)
        std::rethrow_exception(error_);
    rtl::Raise<rtl::EWriteError>(rtl::SWriteError);
}

bool TWriteBehind::WaitForBlock()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return pending_ == 0; });
    return !failed_;
}

void TWriteBehind::WriteBlocks(std::stop_token stop)
{
    std::unique_lock lock(mutex_);
    // On a stop request the wait returns whether a block is pending, so one already queued is
    // still written before the loop ends.
    while (changed_.wait(lock, stop, [this] { return pending_ != 0; })) {
        char* const block = block_;
        const std::size_t count = pending_;
        // The lock is released during the slow write; the block stays untouched meanwhile because
        // pending_ is still not 0.
        lock.unlock();
        bool whole = false;
        std::exception_ptr error;
        try {
            whole = target_.Write(block, count) == count;
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        // The first error is kept, as later ones may only follow from it.
        if (error && !error_)
            error_ = error;
        failed_ = failed_ || !whole;
        pending_ = 0;
        changed_.notify_all();
    }
}

}  // namespace tolvexc
