/*
 * Keeps a growable byte block and one position that reads, writes and seeks share. Writing past
 * the end goes through Reserve, which may move the block, so a pointer from Memory or View holds
 * only until the next growth or Clear.
 */
#include "MemoryStream.h"

#include "LargePages.h"

#include "Raise.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace rtl {

TMemoryStream::TMemoryStream(std::string_view bytes)
{
    Write(bytes.data(), bytes.size());
    // Back to the start, so that the first Read delivers the bytes just written.
    position_ = 0;
}

void TMemoryStream::Reserve(std::size_t capacity)
{
    if (capacity <= capacity_)
        return;
    // At least doubling keeps repeated small writes from reallocating each time: with 256 held, a
    // request for 300 gives 512.
    capacity = std::max({capacity, 2 * capacity_, std::size_t{256}});
    auto* grown = static_cast<unsigned char*>(std::realloc(memory_.get(), capacity));
    // The old block is still owned and intact when realloc fails.
    if (grown == nullptr)
        throw std::bad_alloc();
    // realloc has already freed or reused the old block; reset alone would free it again.
    memory_.release();
    memory_.reset(grown);
    capacity_ = capacity;
    AdviseLargePages(grown, capacity);
}

// Grows the data to size bytes; the new bytes read as zeros.
void TMemoryStream::GrowTo(std::size_t size)
{
    Reserve(size);
    std::memset(memory_.get() + size_, 0, size - size_);
    size_ = size;
}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count)
{
    if (count == 0 || position_ >= size_)
        return 0;
    const std::size_t n = std::min(count, size_ - position_);
    std::memcpy(buffer, memory_.get() + position_, n);
    position_ += n;
    return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return 0;
    const std::size_t end = position_ + count;
    if (end > size_) {
        Reserve(end);
        // Seek may leave the position past the end: size 3, position 10 and two bytes written zero
        // bytes 3 to 9 and make the size 12.
        if (position_ > size_)
            std::memset(memory_.get() + size_, 0, position_ - size_);
        size_ = end;
    }
    std::memcpy(memory_.get() + position_, buffer, count);
    position_ = end;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    std::int64_t base = 0;
    if (origin == SeekOrigin::Current)
        base = static_cast<std::int64_t>(position_);
    else if (origin == SeekOrigin::End)
        base = static_cast<std::int64_t>(size_);
    const std::int64_t target = base + offset;
    // Checked before the position is stored, so a refused seek moves nothing.
    if (target < 0)
        Raise<EReadError>(SReadError);
    position_ = static_cast<std::size_t>(target);
    return target;
}

std::string_view TMemoryStream::View() const
{
    return {reinterpret_cast<const char*>(memory_.get()), size_};
}

void TMemoryStream::SetSize(std::size_t size)
{
    if (size > size_)
        GrowTo(size);
    size_ = size;
    position_ = std::min(position_, size);
}

void TMemoryStream::Clear()
{
    memory_.reset();
    size_ = 0;
    capacity_ = 0;
    position_ = 0;
}

}  // namespace rtl
