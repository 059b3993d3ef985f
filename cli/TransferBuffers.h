// The two large blocks a worker moves its files through, made once for all
// of them: made for every file, they had the workers of a batch wait on each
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

    // For TBufferedInput, and for the writer of an OutputSink.
    std::span<char> Input() { return {input_.get(), TBufferedInput::Capacity}; }
    std::span<char> Output() { return {output_.get(), OutputBlock}; }

private:
    std::unique_ptr<char[]> input_;
    std::unique_ptr<char[]> output_;
};

}  // namespace tolvexc
