#include "JsonDocument.h"

#include "rtl/Exception.h"
#include "rtl/LargePages.h"

#include <algorithm>

namespace formjson {
namespace {

constexpr std::size_t FirstBlock = 1 << 20;

// What is left of a file, or nothing where the stream cannot tell (a pipe).
std::size_t RemainingSize(rtl::TStream& input)
{
    try {
        return static_cast<std::size_t>(std::max<std::int64_t>(input.Size() - input.Position(), 0));
    } catch (const rtl::Exception&) {
        return 0;
    }
}

}  // namespace

TJsonDocument::TJsonDocument(std::string_view text)
{
    Reserve(text.size());
    std::copy(text.begin(), text.end(), bytes_.get());
    EndText(text.size());
}

// Read into the block where it will stay: a file in one block of its size,
// a pipe in blocks that double.
TJsonDocument::TJsonDocument(rtl::TStream& input)
{
    std::size_t length = 0;
    Reserve(std::max(RemainingSize(input), FirstBlock) + 1);
    while (const std::size_t read = input.Read(bytes_.get() + length, capacity_ - length)) {
        length += read;
        if (length == capacity_) {
            length_ = length;
            Reserve(2 * capacity_);
        }
    }
    EndText(length);
}

void TJsonDocument::Reserve(std::size_t count)
{
    auto grown = std::make_unique_for_overwrite<char[]>(count + Padding);
    rtl::AdviseLargePages(grown.get(), count + Padding);
    std::copy(bytes_.get(), bytes_.get() + length_, grown.get());
    bytes_ = std::move(grown);
    capacity_ = count;
}

void TJsonDocument::EndText(std::size_t length)
{
    length_ = length;
    std::fill(bytes_.get() + length, bytes_.get() + length + Padding, '\0');
}

}  // namespace formjson
