// A file written under a temporary name in its own folder and renamed over
// the target when complete, so that the target is either untouched or whole.
// A replaced file keeps its permissions; the temporary file is removed on
// every way out that does not commit. A large file is written behind the
// conversion (TWriteBehind).
#pragma once

#include "OutputSink.h"
#include "WriteBehind.h"

#include "rtl/FileStream.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>

namespace tolvexc {

class AtomicFile : public OutputSink {
public:
    // A durable file reaches the storage device before it replaces the
    // target (for replacing the input itself); the permissions, when given,
    // are those of the file it replaces. Missing folders are created.
    // The writer collects in the caller's block of OutputBlock bytes, and
    // blocks are written behind from the spare one of the same size.
    AtomicFile(const std::filesystem::path& target, bool durable,
               std::optional<std::filesystem::perms> permissions, std::span<char> block, std::span<char> spare);
    ~AtomicFile() override;

    rtl::TBufferedWriter& Writer() override { return *writer_; }
    bool CanSeek() const override { return true; }
    void Commit() override;

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool durable_;
    std::optional<std::filesystem::perms> permissions_;
    bool committed_ = false;
    std::unique_ptr<rtl::TFileStream> file_;
    std::unique_ptr<TWriteBehind> behind_;
    std::unique_ptr<rtl::TBufferedWriter> writer_;
};

}  // namespace tolvexc
