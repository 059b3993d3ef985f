// A stream that writes every block of a buffered writer after the first on a
// thread of its own while the conversion fills the next one, so that a large
// result reaches its file on a second core. The writer's block is kept while
// it is written, and the writer fills the spare one meanwhile: the two take
// turns. A small result, one block, is written as it comes and starts no
// thread.
//
// A block the file does not take whole is reported by the next write or by
// Finish.
#pragma once

#include "rtl/Stream.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <span>
#include <thread>

namespace tolvexc {

class TWriteBehind : public rtl::TStream {
public:
    // The spare block is as large as the writer's, and outlives this.
    TWriteBehind(rtl::TStream& target, std::span<char> spare);
    // Waits for the block being written.
    ~TWriteBehind() override;

    std::size_t Read(void* buffer, std::size_t count) override;
    // Waits for the block being written, then writes in place.
    std::size_t Write(const void* buffer, std::size_t count) override;
    char* WriteBlock(char* block, std::size_t count) override;
    // Waits for the block being written, then seeks in the target.
    std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override;

    // Waits for the block being written; fails with the stream write error
    // when any block was not taken whole.
    void Finish();

private:
    // Returns whether every block so far was taken whole.
    bool WaitForBlock();
    // The target's own error from the writing thread, else the write error.
    [[noreturn]] void RaiseFailure() const;
    void WriteBlocks(std::stop_token stop);

    rtl::TStream& target_;
    bool first_ = true;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    // The block the thread writes, or wrote last: the writer's next one.
    char* block_;
    // Its bytes waiting for the thread; 0 when none.
    std::size_t pending_ = 0;
    bool failed_ = false;
    std::exception_ptr error_;
    // Declared last: it stops and joins first when this goes.
    std::jthread thread_;
};

}  // namespace tolvexc
