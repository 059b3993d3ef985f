// The buffered output of the text form: bytes collect in a fixed block and
// reach the stream when the block is full, on Flush and when released.
#pragma once

#include "rtl/Stream.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace formconv {

class TTextOutput {
public:
    TTextOutput(rtl::TStream& stream, std::size_t bufferSize);
    // Hands what is still buffered to the stream. The output is released
    // unflushed only when a conversion fails, and that failure is the one to
    // report, so a write error here is dropped.
    ~TTextOutput();
    TTextOutput(const TTextOutput&) = delete;
    TTextOutput& operator=(const TTextOutput&) = delete;

    void Write(char byte)
    {
        if (used_ == size_)
            Flush();
        buffer_[used_++] = byte;
    }
    void Write(std::string_view bytes)
    {
        if (bytes.size() <= size_ - used_) {
            if (!bytes.empty())
                std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
        } else {
            WriteSlow(bytes);
        }
    }
    // Two blanks per level.
    void WriteIndent(int level);
    void WriteLineBreak() { Write("\r\n"); }
    // Writes the buffered bytes in one write; fails with the stream write error
    // when the stream takes fewer. The bytes are not offered a second time.
    void Flush();

private:
    void WriteSlow(std::string_view bytes);

    rtl::TStream& stream_;
    std::unique_ptr<char[]> buffer_;
    const std::size_t size_;
    std::size_t used_ = 0;
};

}  // namespace formconv
