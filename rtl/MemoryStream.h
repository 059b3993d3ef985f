// A growable stream held in memory.
#pragma once

#include "Stream.h"

#include <string>
#include <string_view>
#include <vector>

namespace rtl {

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::string_view bytes);

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;

    const unsigned char* Memory() const { return bytes_.data(); }
    std::size_t Length() const { return bytes_.size(); }
    std::string_view View() const;
    std::string ToString() const { return std::string(View()); }
    void SetSize(std::size_t size);
    void Clear();

private:
    std::vector<unsigned char> bytes_;
    std::size_t position_ = 0;
};

}  // namespace rtl
