#include "ResourceHeader.h"

#include "ValueTag.h"

#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/StringTable.h"

#include <array>
#include <cstdint>

namespace formconv {
namespace {

constexpr std::size_t HeaderBufferSize = 80;
// A header of 80 bytes holds a class name of at most 70 bytes; a longer one
// would not be found again by SkipResourceHeader.
constexpr std::size_t MaxClassNameLength = HeaderBufferSize - 10;
constexpr std::uint16_t RcDataType = 10;
constexpr std::uint16_t MemoryFlags = 0x1030;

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

[[noreturn]] void FailInvalidHeader()
{
    throw rtl::EInvalidImage(rtl::LoadStr(rtl::SInvalidImage));
}

}  // namespace

void SkipResourceHeader(rtl::TStream& stream)
{
    // The buffer's last byte always stays zero, so the name ends within it.
    std::array<unsigned char, HeaderBufferSize> header{};
    const std::size_t read = stream.Read(header.data(), HeaderBufferSize - 1);
    if (header[0] != 0xFF || (header[1] | header[2] << 8) != RcDataType)
        FailInvalidHeader();
    std::size_t nameLength = 0;
    while (header[3 + nameLength] != 0)
        ++nameLength;
    stream.Seek(static_cast<std::int64_t>(nameLength + 10) - static_cast<std::int64_t>(read),
                rtl::SeekOrigin::Current);
}

std::string BuildResourceHeader(std::string_view binaryFormStream)
{
    // Signature, then the root object: an optional prefix (with its child
    // position when pfChildPos is set) and the class name as a ShortString.
    std::size_t at = 4;
    auto byteAt = [&](std::size_t i) -> unsigned char {
        if (i >= binaryFormStream.size())
            throw rtl::EReadError(rtl::LoadStr(rtl::SReadError));
        return static_cast<unsigned char>(binaryFormStream[i]);
    };
    const unsigned char first = byteAt(at);
    if ((first & 0xF0) == PrefixMarker) {
        ++at;
        if (first & pfChildPos) {
            const unsigned char tag = byteAt(at);
            at += 1 + (tag == tgInt8 ? 1 : tag == tgInt16 ? 2 : 4);
        }
    }
    const std::size_t nameLength = byteAt(at++);
    byteAt(at + nameLength - 1);
    if (nameLength > MaxClassNameLength) {
        const std::string name(binaryFormStream.substr(at, nameLength));
        throw rtl::EWriteError(rtl::Format(rtl::LoadStr(rtl::SClassNameTooLong),
                                           {name, static_cast<int>(MaxClassNameLength)}));
    }
    std::string header(nameLength + 10, '\0');
    header[0] = static_cast<char>(0xFF);
    PutWord(header, 1, RcDataType);
    for (std::size_t i = 0; i < nameLength; ++i) {
        char c = binaryFormStream[at + i];
        header[3 + i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    PutWord(header, nameLength + 4, MemoryFlags);
    PutLong(header, nameLength + 6, static_cast<std::uint32_t>(binaryFormStream.size()));
    return header;
}

}  // namespace formconv
