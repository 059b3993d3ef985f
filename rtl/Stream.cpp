/*
 * Builds the all-or-nothing calls, the size and the copying on the virtual Read, Write and Seek,
 * so a derived stream supplies just those three.
 */
#include "Stream.h"

#include "Raise.h"

#include <vector>

namespace rtl {

void TStream::ReadBuffer(void* buffer, std::size_t count)
{
    // A count of 0 succeeds without calling Read, even at the end.
    if (count != 0 && Read(buffer, count) != count)
        Raise<EReadError>(SReadError);
}

void TStream::WriteBuffer(const void* buffer, std::size_t count)
{
    if (count != 0 && Write(buffer, count) != count)
        Raise<EWriteError>(SWriteError);
}

std::string_view TStream::ReadView(char* buffer, std::size_t count)
{
    return {buffer, Read(buffer, count)};
}

char* TStream::WriteBlock(char* block, std::size_t count)
{
    WriteBuffer(block, count);
    return block;
}

std::int64_t TStream::Size()
{
    const std::int64_t position = Position();
    // The size is found by moving to the end, so the position must be put back afterwards.
    const std::int64_t size = Seek(0, SeekOrigin::End);
    Seek(position, SeekOrigin::Begin);
    return size;
}

std::int64_t TStream::CopyFrom(TStream& source)
{
    std::vector<unsigned char> block(64 * 1024);
    std::int64_t total = 0;
    // Only a Read of 0 ends the copy; a short block is written as it is.
    while (const std::size_t n = source.Read(block.data(), block.size())) {
        WriteBuffer(block.data(), n);
        total += static_cast<std::int64_t>(n);
    }
    return total;
}

}  // namespace rtl
