// Standard output as a destination: the result is held in memory and written
// only once the conversion has succeeded, so that a failure writes nothing.
#pragma once

#include "OutputSink.h"

#include "rtl/MemoryStream.h"

namespace tolvexc {

class StandardOutputSink : public OutputSink {
public:
    StandardOutputSink();

    rtl::TBufferedWriter& Writer() override { return writer_; }
    bool CanSeek() const override { return true; }
    // Fails with the stream write error when standard output does not take it.
    void Commit() override;

private:
    rtl::TMemoryStream spool_;
    rtl::TBufferedWriter writer_;
};

}  // namespace tolvexc
