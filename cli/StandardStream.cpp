/*
 * Moves bytes between the process's standard handles and the stream interface. Read and Write loop
 * over ReadSome and WriteSome, which make one system call at a time and come in a Windows and a
 * POSIX form. Both loops add what was really transferred to position_, which is all that Seek can
 * report. A call for the other direction transfers nothing and returns 0.
 */
#include "StandardStream.h"

#include "rtl/Raise.h"
#include "rtl/SystemError.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

namespace tolvexc {
namespace {

#ifdef _WIN32

std::size_t ReadSome(void* buffer, std::size_t count)
{
    DWORD got = 0;
    // The count must fit a DWORD. Uncapped, a request of exactly 4 GiB would be cast to 0, and the
    // zero result would look like the end of the input; the cap makes it 1 GiB and the caller's
    // loop asks for the rest.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, chunk, &got, nullptr))
        return 0;
    return got;
}

std::size_t WriteSome(const void* buffer, std::size_t count)
{
    DWORD put = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), buffer, chunk, &put, nullptr))
        rtl::RaiseSystem<rtl::EWriteError>(rtl::LastSystemError(), rtl::SWriteError);
    return put;
}

#else

std::size_t ReadSome(void* buffer, std::size_t count)
{
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, count);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        // A signal that interrupts the call before any byte arrived is no failure, so the read is
        // simply tried again.
        if (errno != EINTR)
            rtl::RaiseSystem<rtl::EReadError>(rtl::LastSystemError(), rtl::SReadError);
    }
}

std::size_t WriteSome(const void* buffer, std::size_t count)
{
    for (;;) {
        const ssize_t put = ::write(STDOUT_FILENO, buffer, count);
        if (put >= 0)
            return static_cast<std::size_t>(put);
        if (errno != EINTR)
            rtl::RaiseSystem<rtl::EWriteError>(rtl::LastSystemError(), rtl::SWriteError);
    }
}

#endif

}  // namespace

TStandardStream::TStandardStream(StandardHandle handle) : handle_(handle)
{
}

std::size_t TStandardStream::Read(void* buffer, std::size_t count)
{
    if (handle_ != StandardHandle::Input)
        return 0;
    std::size_t total = 0;
    // A pipe hands over what it has, often less than was asked for, so one short read is not yet
    // the end; only a read of 0 bytes is.
    while (total < count) {
        const std::size_t got = ReadSome(static_cast<char*>(buffer) + total, count - total);
        if (got == 0)
            break;
        total += got;
    }
    position_ += static_cast<std::int64_t>(total);
    return total;
}

std::size_t TStandardStream::Write(const void* buffer, std::size_t count)
{
    if (handle_ != StandardHandle::Output)
        return 0;
    std::size_t total = 0;
    while (total < count) {
        const std::size_t put = WriteSome(static_cast<const char*>(buffer) + total, count - total);
        // Leaving here keeps the loop from spinning on an output that takes nothing; the caller
        // sees the shortfall in the returned count.
        if (put == 0)
            break;
        total += put;
    }
    position_ += static_cast<std::int64_t>(total);
    return total;
}

std::int64_t TStandardStream::Seek(std::int64_t offset, rtl::SeekOrigin origin)
{
    // Only an offset of 0 from the current position passes, which moves nothing and just asks for
    // position_.
    if (offset != 0 || origin != rtl::SeekOrigin::Current)
        rtl::Raise<rtl::EReadError>(rtl::SReadError);
    return position_;
}

}  // namespace tolvexc
