/*
 * Converts floats and currency amounts between their stored form and the text or bytes used in
 * JSON. Currency is handled in integers throughout, so no amount passes through a float and loses
 * digits. Floats have two routes: FloatText with IsJsonNumber for readable text, and FloatBytes
 * with FloatFromBytes for a value's payload, whose size depends on the tag. The functions share no
 * state.
 */
#include "NumberText.h"

#include "formconv/Reader.h"
#include "rtl/FloatText.h"
#include "rtl/IntegerText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace formjson {

using formconv::TFormValue;

std::string_view FloatText(long double value, char* out)
{
    char* end = rtl::FloatToText(value, out);
    // A text such as "12" becomes "12.0", while "1E20" already reads as a float and stays. The two
    // bytes added here are the two that MaxFloatTextLength has beyond the rtl length.
    if (std::isfinite(value) && std::string_view(out, end).find_first_of(".E") == std::string_view::npos) {
        *end++ = '.';
        *end++ = '0';
    }
    return {out, static_cast<std::size_t>(end - out)};
}

std::string FloatText(long double value)
{
    char text[MaxFloatTextLength];
    return std::string(FloatText(value, text));
}

bool IsJsonNumber(std::string_view floatText)
{
    // The largest double is 1.8E308.
    constexpr int LargestExponent = 307;
    if (floatText == "INF" || floatText == "-INF" || floatText == "NAN" || floatText == "-NAN")
        return false;
    const std::size_t e = floatText.find('E');
    // Without an exponent, or with a negative one, the text cannot exceed the range of a double.
    if (e == std::string_view::npos || floatText[e + 1] == '-')
        return true;
    int exponent = 0;
    std::from_chars(floatText.data() + e + 1, floatText.data() + floatText.size(), exponent);
    // The limit goes by the exponent alone, so "1E308" is refused too, although a double could
    // hold it.
    return exponent <= LargestExponent;
}

std::string CurrencyText(std::int64_t scaled)
{
    const bool negative = scaled < 0;
    // The magnitude of the smallest value does not fit its own type.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    char text[1 + rtl::MaxIntegerTextLength + 5];
    char* at = text;
    if (negative)
        *at++ = '-';
    at = rtl::UnsignedToText(magnitude / 10000, at);
    if (std::uint64_t fraction = magnitude % 10000) {
        *at++ = '.';
        // The loop writes leading zeros and stops before trailing ones: a fraction of 50 gives
        // '0', '0', '5', so the scaled value 120050 becomes "12.005".
        for (std::uint64_t unit = 1000; fraction != 0; unit /= 10) {
            *at++ = static_cast<char>('0' + fraction / unit);
            fraction %= unit;
        }
    }
    return std::string(text, at);
}

std::optional<std::int64_t> CurrencyScaled(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string fraction(point == std::string_view::npos ? std::string_view() : text.substr(point + 1));
    if (whole.empty() || fraction.size() > 4 || (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    // Padding to four decimals makes the joined digits the scaled integer: "-0.5" gives "0" and
    // "5000", hence -5000, and "12" gives 120000.
    fraction.resize(4, '0');
    const std::string digits = std::string(whole) + fraction;
    // A second sign or point ends up among the digits and is caught here, as in "1.2.3".
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // The negative range reaches one further than the positive, so the limit is one higher for an
    // amount with a minus sign.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + negative;
    if (error != std::errc() || end != digits.data() + digits.size() || magnitude > limit)
        return std::nullopt;
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

std::string FloatBytes(const TFormValue& value)
{
    switch (value.Tag()) {
    case formconv::tgExtended: {
        const auto bytes = value.ExtendedBytes();
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    case formconv::tgSingle: {
        const auto single = static_cast<float>(value.AsFloat());
        return std::string(reinterpret_cast<const char*>(&single), sizeof single);
    }
    // The float tags other than extended and single are stored as an eight-byte double.
    default: {
        const auto real = static_cast<double>(value.AsFloat());
        return std::string(reinterpret_cast<const char*>(&real), sizeof real);
    }
    }
}

std::optional<TFormValue> FloatFromBytes(formconv::TValueTag tag, std::string_view bytes)
{
    switch (tag) {
    case formconv::tgExtended: {
        if (bytes.size() != 10)
            return std::nullopt;
        // The size of a long double differs between platforms, so the ten bytes are decoded rather
        // than copied into one.
        return TFormValue::Float(formconv::DecodeExtended(reinterpret_cast<const unsigned char*>(bytes.data())), tag);
    }
    case formconv::tgSingle: {
        float value = 0;
        if (bytes.size() != sizeof value)
            return std::nullopt;
        std::memcpy(&value, bytes.data(), sizeof value);
        return TFormValue::Float(value, tag);
    }
    default: {
        double value = 0;
        if (bytes.size() != sizeof value)
            return std::nullopt;
        std::memcpy(&value, bytes.data(), sizeof value);
        return TFormValue::Float(value, tag);
    }
    }
}

}  // namespace formjson
