/*
 * Gathers bytes in a block that goes to the stream once a further byte finds it full; longer texts
 * pass through in block-sized pieces.
 */
#include "TextOutput.h"

#include <algorithm>
#include <cassert>

namespace formconv {

TTextOutput::TTextOutput(rtl::TStream& stream, std::size_t bufferSize)
    : stream_(stream), buffer_(new char[bufferSize]), size_(bufferSize)
{
    // With no room at all, WriteSlow would loop without taking a byte.
    assert(bufferSize > 0);
}

TTextOutput::~TTextOutput()
{
    try {
        Flush();
    } catch (...) {
    }
}

void TTextOutput::Flush()
{
    const std::size_t count = used_;
    // Emptied before the write, so that if it throws, the destructor's flush does not offer these
    // bytes again.
    used_ = 0;
    stream_.WriteBuffer(buffer_.get(), count);
}

void TTextOutput::WriteSlow(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (used_ == size_)
            Flush();
        // With 6 bytes free, a text of 10 puts 6 here and 4 after the flush.
        const std::size_t n = std::min(bytes.size(), size_ - used_);
        std::memcpy(buffer_.get() + used_, bytes.data(), n);
        used_ += n;
        bytes.remove_prefix(n);
    }
}

void TTextOutput::WriteIndent(int level)
{
    static constexpr std::string_view blanks = "                                                                ";
    for (std::size_t count = 2 * static_cast<std::size_t>(level); count > 0;) {
        const std::size_t n = std::min(count, blanks.size());
        Write(blanks.substr(0, n));
        count -= n;
    }
}

}  // namespace formconv
