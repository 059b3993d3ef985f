// A stream that writes every block after the first on a thread of its own
// while the conversion fills the next one, so that a large result reaches
// its file on a second core. A block is copied into a spare buffer first,
// since the caller's writer fills its own again at once. A small result,
// one block, is written as it comes and starts no thread.
//
// A block the file does not take whole is reported by the next Write, as a
// short write, or by Finish.
#pragma once

#include "rtl/Stream.h"

#include <condition_variable>
#include <mutex>
#include <span>
#include <thread>

namespace tolvexc {

class TWriteBehind : public rtl::TStream {
public:
    // The spare buffer holds the largest block written, and outlives this.
    TWriteBehind(rtl::TStream& target, std::span<char> spare);
    // Waits for the block being written.
    ~TWriteBehind() override;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    // Waits for the block being written, then seeks in the target.
    std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override;

    // Waits for the block being written; fails with the stream write error
    // when any block was not taken whole.
    void Finish();

private:
    // Returns whether every block so far was taken whole.
    bool WaitForBlock();
    void WriteBlocks(std::stop_token stop);

    rtl::TStream& target_;
    const std::span<char> spare_;
    bool first_ = true;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    // The bytes of the spare buffer waiting for the thread; 0 when none.
    std::size_t pending_ = 0;
    bool failed_ = false;
    // Declared last: it stops and joins first when this goes.
    std::jthread thread_;
};

}  // namespace tolvexc
