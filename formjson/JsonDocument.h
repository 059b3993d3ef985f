// A JSON document held whole in memory for the reader, followed by the NUL
// bytes that end it for the JSON library, whose sixteen-byte scans may read
// up to fifteen bytes past the end of the text.
#pragma once

#include "rtl/Stream.h"

#include <memory>
#include <string_view>

namespace formjson {

class TJsonDocument {
public:
    explicit TJsonDocument(std::string_view text);
    // Everything from the stream's position to its end.
    explicit TJsonDocument(rtl::TStream& input);

    std::string_view Text() const { return {bytes_.get(), length_}; }
    // The text, ended by NUL bytes.
    const char* Terminated() const { return bytes_.get(); }

private:
    static constexpr std::size_t Padding = 16;

    // Room for count bytes of text and the padding, keeping the text read.
    void Reserve(std::size_t count);
    void EndText(std::size_t length);

    // Not cleared before it is read into: a document of a hundred
    // megabytes would be written twice.
    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;
    std::size_t length_ = 0;
};

}  // namespace formjson
