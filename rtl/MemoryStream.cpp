#include "MemoryStream.h"

#include <algorithm>
#include <cstring>
#include "Exception.h"
#include "StringTable.h"

namespace rtl {

TMemoryStream::TMemoryStream(std::string_view bytes)
    : bytes_(bytes.begin(), bytes.end())
{
}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count)
{
    if (position_ >= bytes_.size())
        return 0;
    const std::size_t n = std::min(count, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return 0;
    if (position_ + count > bytes_.size())
        bytes_.resize(position_ + count);
    std::memcpy(bytes_.data() + position_, buffer, count);
    position_ += count;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    std::int64_t base = 0;
    if (origin == SeekOrigin::Current)
        base = static_cast<std::int64_t>(position_);
    else if (origin == SeekOrigin::End)
        base = static_cast<std::int64_t>(bytes_.size());
    const std::int64_t target = base + offset;
    if (target < 0)
        throw EReadError(LoadStr(SReadError));
    position_ = static_cast<std::size_t>(target);
    return target;
}

std::string_view TMemoryStream::View() const
{
    return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
}

void TMemoryStream::SetSize(std::size_t size)
{
    bytes_.resize(size);
    position_ = std::min(position_, size);
}

void TMemoryStream::Clear()
{
    bytes_.clear();
    bytes_.shrink_to_fit();
    position_ = 0;
}

}  // namespace rtl
