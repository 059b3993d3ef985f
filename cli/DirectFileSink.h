// A destination that is not a regular file (a device such as /dev/null, or a
// named pipe): it cannot be replaced by a rename, and leaves no partial file
// behind, so the result streams straight into it.
#pragma once

#include "OutputSink.h"

#include "rtl/FileStream.h"

#include <filesystem>
#include <span>

namespace tolvexc {

class DirectFileSink : public OutputSink {
public:
    // The writer collects in the caller's block of OutputBlock bytes.
    DirectFileSink(const std::filesystem::path& target, std::span<char> block);

    rtl::TBufferedWriter& Writer() override { return writer_; }
    bool CanSeek() const override { return file_.CanSeek(); }
    void Commit() override { writer_.Flush(); }

private:
    rtl::TFileStream file_;
    rtl::TBufferedWriter writer_;
};

}  // namespace tolvexc
