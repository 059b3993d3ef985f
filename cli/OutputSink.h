// Where one conversion writes its result, through a buffered writer of
// OutputBlock bytes (a worker's TransferBuffers), so that the destination
// gets few, large writes. Nothing
// reaches the destination until Commit: a sink destroyed without it leaves
// no trace.
#pragma once

#include "rtl/BufferedWriter.h"

#include <cstddef>

namespace tolvexc {

constexpr std::size_t OutputBlock = 1024 * 1024;

class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual rtl::TBufferedWriter& Writer() = 0;
    // Whether the writer's stream can seek back, as a binary form file
    // streamed into it needs (a pipe cannot).
    virtual bool CanSeek() const = 0;
    // Fails with the error of the destination.
    virtual void Commit() = 0;

protected:
    OutputSink() = default;
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;
};

}  // namespace tolvexc
