/*
 * Reads, writes and positions a file through the system's own handle, with one implementation for
 * Windows and one for POSIX systems. Constructors either own an open file or throw, so the other
 * methods do not test the handle. Read and Write loop until the count is met or the system
 * transfers nothing, and then return the shorter count. System errors become exceptions that carry
 * the system's error code.
 */
#include "FileStream.h"

#include "Raise.h"
#include "SystemError.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace rtl {
namespace {

// Exception messages are UTF-8, so the path is converted to it; the copy turns the char8_t
// characters into char.
std::string DisplayName(const std::filesystem::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

}  // namespace

#ifdef _WIN32

TFileStream::TFileStream(const std::filesystem::path& path, FileMode mode)
{
    if (mode == FileMode::OpenRead) {
        // Other programs may read the file meanwhile, but the open fails while someone holds it
        // for writing.
        handle_ = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE)
            RaiseSystem<EFOpenError>(LastSystemError(), SFOpenError, DisplayName(path));
    } else {
        // An existing file is emptied. Read access is asked for too, so what was written can be
        // read back through the same stream.
        handle_ = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE)
            RaiseSystem<EFCreateError>(LastSystemError(), SFCreateError, DisplayName(path));
    }
}

TFileStream::~TFileStream()
{
    // A constructor that throws does not lead here, so the handle is an open one.
    CloseHandle(handle_);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count)
{
    std::size_t total = 0;
    while (total < count) {
        // The system takes a 32-bit count, so large requests go in pieces of at most 1 GiB: 2.5
        // GiB takes three rounds when they are filled.
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - total, 1u << 30));
        DWORD got = 0;
        // A pipe whose writer has closed ends like a file.
        if (!ReadFile(handle_, static_cast<char*>(buffer) + total, chunk, &got, nullptr)
            && GetLastError() != ERROR_BROKEN_PIPE)
            RaiseSystem<EReadError>(LastSystemError(), SReadError);
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count)
{
    std::size_t total = 0;
    while (total < count) {
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - total, 1u << 30));
        DWORD put = 0;
        if (!WriteFile(handle_, static_cast<const char*>(buffer) + total, chunk, &put, nullptr))
            RaiseSystem<EWriteError>(LastSystemError(), SWriteError);
        // Success with nothing written would otherwise repeat forever; the caller learns of it
        // from the short count.
        if (put == 0)
            break;
        total += put;
    }
    return total;
}

std::int64_t TFileStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    const DWORD method = origin == SeekOrigin::Begin ? FILE_BEGIN
                       : origin == SeekOrigin::Current ? FILE_CURRENT : FILE_END;
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER result;
    // A failed seek is reported as a read error, even on a stream being written.
    if (!SetFilePointerEx(handle_, distance, &result, method))
        RaiseSystem<EReadError>(LastSystemError(), SReadError);
    return result.QuadPart;
}

void TFileStream::Flush()
{
    // This class holds no bytes back itself; the call makes the system put its cached data on the
    // device.
    if (!FlushFileBuffers(handle_))
        RaiseSystem<EWriteError>(LastSystemError(), SWriteError);
}

bool TFileStream::CanSeek() const
{
    return GetFileType(handle_) == FILE_TYPE_DISK;
}

#else

TFileStream::TFileStream(const std::filesystem::path& path, FileMode mode)
{
    if (mode == FileMode::OpenRead) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            RaiseSystem<EFOpenError>(LastSystemError(), SFOpenError, DisplayName(path));
    } else {
        // The process's umask takes its bits away from mode 0666, and O_CLOEXEC closes the
        // descriptor in programs started through exec.
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0)
            RaiseSystem<EFCreateError>(LastSystemError(), SFCreateError, DisplayName(path));
    }
}

TFileStream::~TFileStream()
{
    ::close(fd_);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count)
{
    std::size_t total = 0;
    while (total < count) {
        const ssize_t got = ::read(fd_, static_cast<char*>(buffer) + total, count - total);
        // A signal arrived before any byte was transferred, so the same read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            RaiseSystem<EReadError>(LastSystemError(), SReadError);
        if (got == 0)
            break;
        // A pipe may deliver less than was asked for, so the loop continues after a short read; a
        // result of 0 marks the end.
        total += static_cast<std::size_t>(got);
    }
    return total;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count)
{
    std::size_t total = 0;
    while (total < count) {
        const ssize_t put = ::write(fd_, static_cast<const char*>(buffer) + total, count - total);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            RaiseSystem<EWriteError>(LastSystemError(), SWriteError);
        if (put == 0)
            break;
        total += static_cast<std::size_t>(put);
    }
    return total;
}

std::int64_t TFileStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    const int whence = origin == SeekOrigin::Begin ? SEEK_SET
                     : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    const off_t result = ::lseek(fd_, offset, whence);
    if (result < 0)
        RaiseSystem<EReadError>(LastSystemError(), SReadError);
    return result;
}

void TFileStream::Flush()
{
    if (::fsync(fd_) != 0)
        RaiseSystem<EWriteError>(LastSystemError(), SWriteError);
}

bool TFileStream::CanSeek() const
{
    // Moving by 0 leaves the position alone and fails on a pipe or a socket.
    return ::lseek(fd_, 0, SEEK_CUR) >= 0;
}

#endif

}  // namespace rtl
