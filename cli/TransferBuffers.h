// The large blocks a worker moves its files through, made once for all of
// them: made for every file, they had the workers of a batch wait on each
// other, since the allocator maps and unmaps blocks this large and the
// process's address space has one lock.
#pragma once

#include "BufferedInput.h"
#include "OutputSink.h"

#include <memory>
#include <span>

namespace tolvexc {

class TransferBuffers {
public:
    TransferBuffers();

    // For TBufferedInput, for the writer of an OutputSink, and for the
    // block an AtomicFile writes behind.
    std::span<char> Input() { return {input_.get(), TBufferedInput::Capacity}; }
    std::span<char> Output() { return {output_.get(), OutputBlock}; }
    std::span<char> Spare() { return {spare_.get(), OutputBlock}; }

private:
    std::unique_ptr<char[]> input_;
    std::unique_ptr<char[]> output_;
    std::unique_ptr<char[]> spare_;
};

}  // namespace tolvexc
