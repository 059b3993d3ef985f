// Where one conversion writes its result. Nothing reaches the destination
// until Commit: a sink destroyed without it leaves no trace.
#pragma once

#include "rtl/Stream.h"

namespace tolvexc {

class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual rtl::TStream& Stream() = 0;
    virtual void Commit() = 0;

protected:
    OutputSink() = default;
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;
};

}  // namespace tolvexc
