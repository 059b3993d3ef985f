// A growable stream held in memory.
#pragma once

#include "Stream.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace rtl {

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::string_view bytes);

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;

    const unsigned char* Memory() const { return memory_.get(); }
    std::size_t Length() const { return size_; }
    std::string_view View() const;
    std::string ToString() const { return std::string(View()); }
    // Bytes added by growing read as zeros.
    void SetSize(std::size_t size);
    void Clear();
    // Room for capacity bytes, asked of the system at once, so that writing
    // up to them copies nothing; pages not written take no memory.
    void Reserve(std::size_t capacity);

private:
    struct FreeMemory {
        void operator()(unsigned char* memory) const { std::free(memory); }
    };

    void GrowTo(std::size_t size);

    // Grown with realloc, so a large stream grows without copying or
    // zero-filling what it already holds.
    std::unique_ptr<unsigned char, FreeMemory> memory_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t position_ = 0;
};

}  // namespace rtl
