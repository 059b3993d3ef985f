/*
 * Builds, skips and completes the resource header in front of a binary form stream. For a name of
 * n bytes the type is at 1, the name at 3, its zero byte at n + 3, the flags at n + 4 and the size
 * at n + 6, n + 10 bytes in all. BuildResourceHeader finds the name in a finished stream and
 * leaves the layout to ResourceHeaderFor; when the size is known only after writing,
 * WriteResourceDataSize fills it in.
 */
#include "ResourceHeader.h"

#include "ClassName.h"
#include "ValueTag.h"

#include "rtl/AsciiCase.h"
#include "rtl/Raise.h"

#include <array>
#include <cstdint>

namespace formconv {
namespace {

// The buffer the header is read into: the longest header the writer makes,
// with room to spare.
constexpr std::size_t HeaderBufferSize = MaxResourceNameLength + 10;
constexpr std::uint16_t RcDataType = 10;
constexpr std::uint16_t MemoryFlags = 0x1030;

// Overwrites bytes in place, low byte first, so the string must already reach past at + 1.
void PutWord(std::string& out, std::size_t at, std::uint16_t value)
{
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
}

void PutLong(std::string& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

void SkipResourceHeader(rtl::TStream& stream)
{
    // The buffer's last byte always stays zero, so the name ends within it.
    std::array<unsigned char, HeaderBufferSize> header{};
    const std::size_t read = stream.Read(header.data(), HeaderBufferSize - 1);
    // The array starts zeroed, so an empty stream fails this test as well.
    if (header[0] != 0xFF || (header[1] | header[2] << 8) != RcDataType)
        rtl::Raise<rtl::EInvalidImage>(rtl::SInvalidImage);
    std::size_t nameLength = 0;
    while (header[3 + nameLength] != 0)
        ++nameLength;
    // The read usually runs past the header: 79 bytes read with a 6-byte name seek by 16 - 79 =
    // -63. After a full read, a name of MaxResourceNameLength bytes seeks forward by 1.
    stream.Seek(static_cast<std::int64_t>(nameLength + 10) - static_cast<std::int64_t>(read),
                rtl::SeekOrigin::Current);
}

std::string ResourceHeaderFor(std::string_view className, std::uint32_t dataSize)
{
    CheckClassName(className, MaxResourceNameLength);
    const std::size_t nameLength = className.size();
    // The zero fill also supplies the byte that ends the name, which no later step writes.
    std::string header(nameLength + 10, '\0');
    header[0] = static_cast<char>(0xFF);
    PutWord(header, 1, RcDataType);
    for (std::size_t i = 0; i < nameLength; ++i)
        header[3 + i] = rtl::AsciiUpper(className[i]);
    PutWord(header, nameLength + 4, MemoryFlags);
    PutLong(header, nameLength + 6, dataSize);
    return header;
}

std::string BuildResourceHeader(std::string_view binaryFormStream)
{
    // Signature, then the root object: an optional prefix (with its child
    // position when pfChildPos is set) and the class name as a ShortString.
    std::size_t at = 4;
    auto byteAt = [&](std::size_t i) -> unsigned char {
        if (i >= binaryFormStream.size())
            rtl::Raise<rtl::EReadError>(rtl::SReadError);
        return static_cast<unsigned char>(binaryFormStream[i]);
    };
    const unsigned char first = byteAt(at);
    if ((first & 0xF0) == PrefixMarker) {
        ++at;
        if (first & pfChildPos) {
            const unsigned char tag = byteAt(at);
            // Steps over the tag and its value: with the prefix at 4 and tgInt8 at 5, the name
            // length is at 7.
            at += 1 + (tag == tgInt8 ? 1 : tag == tgInt16 ? 2 : 4);
        }
    }
    const std::size_t nameLength = byteAt(at++);
    // Called for its bounds check alone, as substr would quietly shorten a cut-off name. An empty
    // name checks its length byte again and passes.
    byteAt(at + nameLength - 1);
    return ResourceHeaderFor(binaryFormStream.substr(at, nameLength),
                             static_cast<std::uint32_t>(binaryFormStream.size()));
}

void WriteResourceDataSize(rtl::TBufferedWriter& output, std::int64_t dataStart)
{
    const auto size = static_cast<std::uint32_t>(output.Position() - dataStart);
    const unsigned char sizeBytes[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                                        static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 24)};
    // The size is the header's last field, so dataStart must directly follow the header. With
    // dataStart 16 and position 316, 2C 01 00 00 goes to offset 12.
    output.Overwrite(dataStart - 4, sizeBytes, sizeof sizeBytes);
}

}  // namespace formconv
