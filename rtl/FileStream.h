// A stream over a file: an existing file opened for reading with other
// writers excluded, or a file created (and overwritten) for writing.
#pragma once

#include "Stream.h"

#include <filesystem>

namespace rtl {

enum class FileMode { OpenRead, Create };

class TFileStream : public TStream {
public:
    // Fails with "ファイル %s は開けません" or "ファイル %s を作成できません",
    // the system's error as the reason; so do reads and writes that the
    // system refuses.
    TFileStream(const std::filesystem::path& path, FileMode mode);
    ~TFileStream() override;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;

    // Hands the written bytes to the storage device before returning.
    void Flush();
    // Whether Seek can move back: in a file on a disk (natively also a
    // device such as /dev/null), never in a pipe.
    bool CanSeek() const;

private:
#ifdef _WIN32
    void* handle_;
#else
    int fd_;
#endif
};

}  // namespace rtl
