// Hand-written binary form fixtures: bytes and byte strings joined in order,
// and the little-endian encodings of the stream's numbers.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace streambytes {

class Piece {
public:
    Piece(int byte) : bytes_(1, static_cast<char>(byte)) {}
    Piece(const char* text) : bytes_(text) {}
    Piece(std::string text) : bytes_(std::move(text)) {}
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

inline std::string Join(std::initializer_list<Piece> pieces)
{
    std::string out;
    for (const Piece& piece : pieces)
        out += piece.Bytes();
    return out;
}

inline std::string LittleEndian(std::uint64_t value, int size)
{
    std::string out;
    for (int i = 0; i < size; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

inline std::string Int16(std::int16_t value) { return LittleEndian(static_cast<std::uint16_t>(value), 2); }
inline std::string Int32(std::int32_t value) { return LittleEndian(static_cast<std::uint32_t>(value), 4); }
inline std::string Int64(std::int64_t value) { return LittleEndian(static_cast<std::uint64_t>(value), 8); }

inline std::string Single(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return LittleEndian(bits, 4);
}

inline std::string Double(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    return LittleEndian(bits, 8);
}

// The 10 bytes of an extended value; both builds keep long double in that format.
static_assert(std::numeric_limits<long double>::digits == 64);
inline std::string Extended(long double value)
{
    char bytes[10];
    std::memcpy(bytes, &value, 10);
    return std::string(bytes, 10);
}

// The 10 bytes of an x87 extended value, given its parts.
inline std::string Extended(std::uint64_t significand, std::uint16_t signAndExponent)
{
    return LittleEndian(significand, 8) + LittleEndian(signAndExponent, 2);
}

// A length byte and the bytes.
inline std::string Short(std::string_view text)
{
    return std::string(1, static_cast<char>(text.size())) + std::string(text);
}

inline std::string Repeat(char byte, std::size_t count) { return std::string(count, byte); }

}  // namespace streambytes
