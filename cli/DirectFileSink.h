// A destination that is not a regular file (a device such as /dev/null, or a
// named pipe): it cannot be replaced by a rename, and leaves no partial file
// behind, so the result streams straight into it.
#pragma once

#include "BufferedOutput.h"
#include "OutputSink.h"

#include "rtl/FileStream.h"

#include <filesystem>

namespace tolvexc {

class DirectFileSink : public OutputSink {
public:
    explicit DirectFileSink(const std::filesystem::path& target);

    rtl::TStream& Stream() override { return buffered_; }
    void Commit() override { buffered_.Flush(); }

private:
    rtl::TFileStream file_;
    TBufferedOutput buffered_;
};

}  // namespace tolvexc
