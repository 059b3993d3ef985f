// Decimal text of integers, written in place: the length comes from the
// value's bit length and one comparison, the digits two at a time from a
// table of pairs, from the right.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rtl {

// The longest text: "-9223372036854775808", and 18446744073709551615.
constexpr std::size_t MaxIntegerTextLength = 20;

namespace integer_text {

// "00" to "99".
constexpr auto DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

}  // namespace integer_text

// The powers of ten that fit 64 bits.
constexpr auto PowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// The number of decimal digits of value (1 for 0): a value of b bits has
// floor(b x log10(2)) digits, or one more, which the power of ten decides.
// An even value has as many digits as the odd one after it.
inline int DecimalLength(std::uint64_t value)
{
    const std::uint64_t odd = value | 1;
    const int fewer = (std::bit_width(odd) * 1233) >> 12;
    return fewer + (odd >= PowersOfTen[static_cast<std::size_t>(fewer)]);
}

namespace integer_text {

// The digits of value from at down to from, leading zeros included.
inline void PairsDown(std::uint32_t value, char* from, char* at)
{
    for (; at - from >= 2; value /= 100) {
        at -= 2;
        std::memcpy(at, &DigitPairs[2 * static_cast<std::size_t>(value % 100)], 2);
    }
    if (at != from)
        *from = static_cast<char>('0' + value);
}

}  // namespace integer_text

// Exactly count digits of value, leading zeros included (value has at most
// count digits); returns the end of the text. A value wider than 32 bits
// gives up its last eight digits at a time, so that the pairs are made in
// 32-bit arithmetic, which costs less.
inline char* DigitsToText(std::uint64_t value, int count, char* out)
{
    constexpr std::uint32_t EightDigits = 100000000;
    char* at = out + count;
    for (; value > 0xFFFFFFFF; value /= EightDigits, at -= 8)
        integer_text::PairsDown(static_cast<std::uint32_t>(value % EightDigits), at - 8, at);
    integer_text::PairsDown(static_cast<std::uint32_t>(value), out, at);
    return out + count;
}

namespace integer_text {

// All the digits of value, ending at end.
template <typename Unsigned>
void DigitsBefore(Unsigned value, char* end)
{
    for (; value >= 100; value /= 100) {
        end -= 2;
        std::memcpy(end, &DigitPairs[2 * static_cast<std::size_t>(value % 100)], 2);
    }
    if (value >= 10)
        std::memcpy(end - 2, &DigitPairs[2 * static_cast<std::size_t>(value)], 2);
    else
        end[-1] = static_cast<char>('0' + value);
}

}  // namespace integer_text

// out holds at least MaxIntegerTextLength bytes; returns the end of the text.
// Most values of forms are below 10000: written from their two pairs; the
// others that fit 32 bits are divided in 32-bit arithmetic.
inline char* UnsignedToText(std::uint64_t value, char* out)
{
    if (value < 10000) {
        const auto small = static_cast<std::uint32_t>(value);
        const char* const high = &integer_text::DigitPairs[2 * std::size_t{small / 100}];
        const char* const low = &integer_text::DigitPairs[2 * std::size_t{small % 100}];
        if (small >= 1000)
            *out++ = high[0];
        if (small >= 100)
            *out++ = high[1];
        if (small >= 10)
            *out++ = low[0];
        *out++ = low[1];
        return out;
    }
    char* const end = out + DecimalLength(value);
    if (value <= 0xFFFFFFFF)
        integer_text::DigitsBefore(static_cast<std::uint32_t>(value), end);
    else
        integer_text::DigitsBefore(value, end);
    return end;
}

inline char* IntegerToText(std::int64_t value, char* out)
{
    if (value >= 0)
        return UnsignedToText(static_cast<std::uint64_t>(value), out);
    *out = '-';
    return UnsignedToText(0 - static_cast<std::uint64_t>(value), out + 1);
}

}  // namespace rtl
