// The common base of the buffered reader and writer of binary form streams:
// the stream they work on and their buffer.
#pragma once

#include "rtl/Stream.h"

#include <cstddef>
#include <memory>

namespace formconv {

class TFiler {
public:
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;

protected:
    TFiler(rtl::TStream& stream, std::size_t bufferSize)
        : stream_(stream), buffer_(new unsigned char[bufferSize]), bufferSize_(bufferSize)
    {
    }
    ~TFiler() = default;

    rtl::TStream& stream_;
    std::unique_ptr<unsigned char[]> buffer_;
    const std::size_t bufferSize_;
};

}  // namespace formconv
