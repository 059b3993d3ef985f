// How a number text becomes a value of a narrower type than the extended
// value it is read as: the rules the text form's numbers follow, and
// whatever else reads numbers as text (the JSON form).
#pragma once

#include "rtl/FloatText.h"
#include "rtl/Raise.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace formconv {

[[noreturn]] inline void FailFloat(std::string_view text)
{
    rtl::Raise<rtl::EConvertError>(rtl::SInvalidFloat, text);
}

// Numbers are written with 15 significant digits, so the largest value of a
// type may be written as a text just beyond it. Such a text reads back as
// that largest value.
inline bool WrittenAsLargest(long double magnitude, long double largest)
{
    return magnitude <= *rtl::TextToFloat(rtl::FloatToText(largest));
}

// The value rounded to a narrower float type; one that would round to
// infinity does not convert, and fails naming the text.
template <class Float>
Float Narrowed(long double value, std::string_view text)
{
    using Limits = std::numeric_limits<Float>;
    const long double overflow = std::ldexp(1.0L, Limits::max_exponent)
                                 - std::ldexp(1.0L, Limits::max_exponent - Limits::digits - 1);
    if (std::fabs(value) < overflow)
        return static_cast<Float>(value);
    if (!WrittenAsLargest(std::fabs(value), Limits::max()))
        FailFloat(text);
    return value < 0 ? Limits::lowest() : Limits::max();
}

// The number of a currency token is the amount times 10000; ties round to
// even.
inline std::int64_t CurrencyValue(long double value, std::string_view text)
{
    using Limits = std::numeric_limits<std::int64_t>;
    const long double scaled = std::nearbyint(value / 10000 * 10000);
    if (scaled >= -0x1p63L && scaled < 0x1p63L)
        return static_cast<std::int64_t>(scaled);
    if (!WrittenAsLargest(std::fabs(scaled), static_cast<long double>(Limits::max())))
        FailFloat(text);
    return scaled < 0 ? Limits::min() : Limits::max();
}

}  // namespace formconv
