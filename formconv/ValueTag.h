// The building blocks of a binary form stream: the signature, the value tags
// and the flags of an object's prefix byte.
#pragma once

#include <cstdint>

namespace formconv {

// "TPF0", compared as a 32-bit little-endian integer.
constexpr std::uint32_t FormSignature = 0x30465054;

enum TValueTag : std::uint8_t {
    tgNull = 0,
    tgList = 1,
    tgInt8 = 2,
    tgInt16 = 3,
    tgInt32 = 4,
    tgExtended = 5,
    tgString = 6,
    tgIdent = 7,
    tgFalse = 8,
    tgTrue = 9,
    tgBinary = 10,
    tgSet = 11,
    tgLongString = 12,
    tgNil = 13,
    tgCollection = 14,
    tgSingle = 15,
    tgCurrency = 16,
    tgDate = 17,
    tgWideString = 18,
    // Written by the newer designers only.
    tgInt64 = 19,       // 8 bytes, signed
    tgUtf8String = 20,  // int32 length, then that many bytes of UTF-8
    tgDouble = 21,      // 8 bytes, IEEE 754 double precision
};

// Low nibble of the prefix byte (0xF0 or more) that may open an object record.
using TPrefixFlags = std::uint8_t;
constexpr TPrefixFlags pfInherited = 1;
constexpr TPrefixFlags pfChildPos = 2;
// An inline frame of the newer designers, written "inline" in the text form.
constexpr TPrefixFlags pfInline = 4;
constexpr std::uint8_t PrefixMarker = 0xF0;

// Objects, lists and collections nest at most this deep, in the binary and in
// the text form alike; deeper input fails with a clear error instead of
// exhausting the stack.
constexpr int MaxNestingDepth = 512;

}  // namespace formconv
