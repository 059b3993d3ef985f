// Standard input or standard output as a stream of bytes: no text-mode
// translation, and no seeking (a pipe cannot).
#pragma once

#include "rtl/Stream.h"

namespace tolvexc {

enum class StandardHandle { Input, Output };

class TStandardStream : public rtl::TStream {
public:
    explicit TStandardStream(StandardHandle handle);

    // Reads until count bytes arrived or the input ended.
    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    // Fails with the stream read error unless it asks for the position
    // without moving it.
    std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override;

private:
    StandardHandle handle_;
    std::int64_t position_ = 0;
};

}  // namespace tolvexc
