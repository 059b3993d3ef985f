#include "FloatText.h"

#include "CopyBytes.h"
#include "DecimalSeparator.h"
#include "IntegerText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#ifndef _WIN32
#include <locale.h>
#endif

namespace rtl {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the x87 extended format");

constexpr int SignificantDigits = 15;
// The powers of five up to the largest below 2^64.
constexpr int MaxPow5 = 27;
constexpr auto Pow5 = [] {
    std::array<std::uint64_t, MaxPow5 + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = 5 * powers[i - 1];
    return powers;
}();
// The digits d1..dk as a number (no trailing zeros; 0 and no digits for
// zero) and the exponent E for which the value equals 0.d1..dk times ten to
// the power E.
struct Decimal {
    std::uint64_t digits = 0;
    int count = 0;
    int exponent = 0;
};

// Drops the trailing zeros of the digits, at most 15 of them: eight, four,
// two and one at a time.
void DropTrailingZeros(Decimal& d)
{
    for (int step = 8; step > 0; step /= 2) {
        const std::uint64_t unit = PowersOfTen[static_cast<std::size_t>(step)];
        if (d.digits % unit == 0) {
            d.digits /= unit;
            d.count -= step;
        }
    }
}

// Fills the decimal from 15 digits rounded to nearest, ties up, carrying
// into a sixteenth digit when they were all nines.
void SetDigits(Decimal& d, std::uint64_t digits, int exponent)
{
    if (digits == PowersOfTen[SignificantDigits]) {
        digits /= 10;
        ++exponent;
    }
    d = {digits, SignificantDigits, exponent};
    DropTrailingZeros(d);
}

// 64 x 64 bits to 128, as two halves, in plain standard arithmetic.
struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

Wide Multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFF) + (highLow & 0xFFFFFFFF);
    return {aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), middle << 32 | (lowLow & 0xFFFFFFFF)};
}

// The value significand x 5^scale x 2^-shift split at the decimal point:
// the whole part, and whether the fraction is at least one half. Nothing
// when the whole part does not fit 64 bits, or when the fraction lies just
// below one half: there, the 41 digits of RoundThroughText may round up
// into a sixteenth digit of 5 where the exact value does not.
struct Scaled {
    std::uint64_t whole;
    bool roundUp;
};

std::optional<Scaled> ScaleExactly(std::uint64_t significand, int shift, int scale)
{
    const Wide product = Multiply(significand, Pow5[static_cast<std::size_t>(scale)]);
    if (shift <= 0 || shift >= 128)
        return std::nullopt;
    if (shift < 64) {
        if (product.high >> shift != 0)
            return std::nullopt;
        const std::uint64_t fraction = product.low & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        return Scaled{product.high << (64 - shift) | product.low >> shift, fraction >= half};
    }
    const int highShift = shift - 64;
    const std::uint64_t fractionHigh = product.high & ((std::uint64_t{1} << highShift) - 1);
    // The fraction's top bits, from bit shift - 1 down to bit shift - 64.
    const std::uint64_t top = highShift == 0 ? product.low : fractionHigh << (64 - highShift) | product.low >> highShift;
    if (top == (std::uint64_t{1} << 63) - 1)
        return std::nullopt;
    return Scaled{highShift == 0 ? product.high : product.high >> highShift, top >> 63 != 0};
}

// The fields of an x87 extended value, taken from its bytes once: the
// 64-bit significand with its explicit leading bit, the biased exponent and
// the sign.
struct ExtendedFields {
    explicit ExtendedFields(long double value)
    {
        unsigned char bytes[sizeof(long double)];
        std::memcpy(bytes, &value, sizeof bytes);
        std::memcpy(&significand, bytes, 8);
        biased = (bytes[8] | bytes[9] << 8) & 0x7FFF;
        negative = (bytes[9] & 0x80) != 0;
    }

    static constexpr int Special = 0x7FFF;

    std::uint64_t significand = 0;
    int biased = 0;
    bool negative = false;
};

// The largest number of 15 digits, and the largest factor of each power of
// five that keeps their product within it.
constexpr std::uint64_t LargestDigits = PowersOfTen[SignificantDigits] - 1;
constexpr auto LargestFactors = [] {
    std::array<std::uint64_t, MaxPow5 + 1> factors{};
    for (std::size_t i = 0; i < factors.size(); ++i)
        factors[i] = LargestDigits / Pow5[i];
    return factors;
}();

// Most values of forms have few significant bits (0.5, 12.75, a whole
// amount): a value odd x 2^-k is odd x 5^k x 10^-k exactly, and a whole value
// odd x 2^k is its own digits, so when these take at most 15 digits they
// are the text's digits, and no rounding is needed.
struct FewBits {
    // The value is odd x 2^-scale; a whole value has scale 0 and its digits
    // in odd, which then need not be odd.
    std::uint64_t odd;
    int scale;

    std::uint64_t Digits() const { return odd * Pow5[static_cast<std::size_t>(scale)]; }
};

// Nothing for the values that need more than 15 digits.
std::optional<FewBits> TakeFewBits(const ExtendedFields& fields)
{
    if (fields.biased == 0 || (fields.significand >> 63) == 0)
        return std::nullopt;
    const int zeros = std::countr_zero(fields.significand);
    const std::uint64_t odd = fields.significand >> zeros;
    const int power = fields.biased - 16383 - 63 + zeros;
    if (power >= 0) {
        if (power >= 64 || odd > LargestDigits >> power)
            return std::nullopt;
        return FewBits{odd << power, 0};
    }
    const int scale = -power;
    if (scale > MaxPow5 || odd > LargestFactors[static_cast<std::size_t>(scale)])
        return std::nullopt;
    return FewBits{odd, scale};
}

void SetFewBits(Decimal& d, const FewBits& value)
{
    const std::uint64_t digits = value.Digits();
    const int count = DecimalLength(digits);
    d = {digits, count, count - value.scale};
    // Only a whole value ends in zeros.
    if (value.scale == 0)
        DropTrailingZeros(d);
}

// Whether the text is in plain notation: a whole value of at most 15 digits
// always is; a fraction from 1E-4 up, when its digits number at least
// scale - 3.
bool IsPlain(const FewBits& value)
{
    constexpr int PlainScales = 4;
    return value.scale <= PlainScales ||
           (value.scale <= PlainScales + SignificantDigits &&
            value.Digits() >= PowersOfTen[static_cast<std::size_t>(value.scale - PlainScales)]);
}

// The plain text straight from the value: the whole part, and the fraction
// as scale digits with their leading zeros; the last of them is a 5 (an odd
// number times a power of five), so there are no trailing zeros to drop.
char* PlainFewBits(char* out, const FewBits& value, char separator)
{
    if (value.scale == 0)
        return UnsignedToText(value.odd, out);
    out = UnsignedToText(value.odd >> value.scale, out);
    *out++ = separator;
    const std::uint64_t fraction = value.odd & ((std::uint64_t{1} << value.scale) - 1);
    return DigitsToText(fraction * Pow5[static_cast<std::size_t>(value.scale)], value.scale, out);
}

// Exact integer arithmetic for the values of forms, from 1E-13 to below
// 1E15: the value times 10^scale is significand x 5^scale x 2^(scale - shift).
// False for the others.
bool RoundExactly(const ExtendedFields& fields, Decimal& d)
{
    const std::uint64_t significand = fields.significand;
    if (fields.biased == 0 || (significand >> 63) == 0)
        return false;
    const int binaryExponent = fields.biased - 16383;
    // floor(binaryExponent x log10(2)) + 1 digits before the point, or one more.
    int exponent = ((binaryExponent * 78913) >> 18) + 1;
    for (int attempt = 0; attempt < 2; ++attempt, ++exponent) {
        const int scale = SignificantDigits - exponent;
        if (scale < 0 || scale > MaxPow5)
            return false;
        const auto scaled = ScaleExactly(significand, 63 - binaryExponent - scale, scale);
        if (!scaled)
            return false;
        if (scaled->whole < PowersOfTen[SignificantDigits - 1])
            return false;
        if (scaled->whole < PowersOfTen[SignificantDigits]) {
            SetDigits(d, scaled->whole + scaled->roundUp, exponent);
            return true;
        }
    }
    return false;
}

// Any value, through 41 significant digits of text.
void RoundThroughText(long double magnitude, Decimal& d)
{
    // 40 digits after the first leave the 16th digit exact for every 80-bit value
    // short of a run of 25 nines after it.
    char text[128];
    const auto converted = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 40);
    const std::string_view scientific(text, converted.ptr - text);
    const std::size_t e = scientific.find('e');
    std::uint64_t digits = static_cast<std::uint64_t>(scientific[0] - '0');
    for (std::size_t i = 2; i < SignificantDigits + 1; ++i)
        digits = digits * 10 + static_cast<std::uint64_t>(scientific[i] - '0');
    int exponent = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'), scientific.data() + scientific.size(),
                    exponent);
    SetDigits(d, digits + (scientific[SignificantDigits + 1] >= '5'), exponent + 1);
}

Decimal RoundToDigits(long double value, const ExtendedFields& fields, const std::optional<FewBits>& fewBits)
{
    Decimal d;
    if (fewBits)
        SetFewBits(d, *fewBits);
    else if (fields.significand != 0 && !RoundExactly(fields, d))
        RoundThroughText(std::fabs(value), d);
    return d;
}

char* Append(char* out, std::string_view text)
{
    CopyBytes(out, text.data(), text.size());
    return out + text.size();
}

char* ExponentForm(char* out, const Decimal& d, char separator)
{
    const std::uint64_t rest = PowersOfTen[static_cast<std::size_t>(d.count - 1)];
    *out++ = static_cast<char>('0' + d.digits / rest);
    if (d.count > 1) {
        *out++ = separator;
        out = DigitsToText(d.digits % rest, d.count - 1, out);
    }
    *out++ = 'E';
    return IntegerToText(d.exponent - 1, out);
}

char* PlainForm(char* out, const Decimal& d, char separator)
{
    if (d.exponent <= 0) {
        *out++ = '0';
        if (d.count > 0) {
            *out++ = separator;
            out = std::fill_n(out, -d.exponent, '0');
            out = DigitsToText(d.digits, d.count, out);
        }
        return out;
    }
    if (d.count <= d.exponent)
        return std::fill_n(UnsignedToText(d.digits, out), d.exponent - d.count, '0');
    const int fraction = d.count - d.exponent;
    const std::uint64_t unit = PowersOfTen[static_cast<std::size_t>(fraction)];
    out = UnsignedToText(d.digits / unit, out);
    *out++ = separator;
    return DigitsToText(d.digits % unit, fraction, out);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Converts digits with "." and an exponent, already checked, into the nearest
// 80-bit value. Out of range is an overflow when the value is large, otherwise
// an underflow to a subnormal value or zero.
std::optional<long double> ParseNormal(const std::string& normal, bool large)
{
#ifdef _WIN32
    // The Windows runtime's from_chars stops at double precision; its strtold
    // (with the C locale, which the program never changes) is exact.
    errno = 0;
    char* end = nullptr;
    const long double value = std::strtold(normal.c_str(), &end);
    if (end != normal.c_str() + normal.size())
        return std::nullopt;
    if (errno == ERANGE)
        return large ? std::nullopt : std::optional<long double>(value);
    return value;
#else
    long double value = 0;
    const auto parsed = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (parsed.ec == std::errc::result_out_of_range) {
        if (large)
            return std::nullopt;
        // from_chars refuses subnormal values; strtold in the C locale gives
        // them, and zero below them.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
        return strtold_l(normal.c_str(), nullptr, cLocale);
    }
    if (parsed.ec != std::errc() || parsed.ptr != normal.data() + normal.size())
        return std::nullopt;
    return value;
#endif
}

// Where the parts of a number text lie: the digits before and after the
// separator, and the exponent's sign and digits.
struct NumberParts {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    std::string_view exponent;  // with its sign, if any; empty without "E"
};

std::string_view Digits(std::string_view text, std::size_t& i)
{
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return text.substr(start, i - start);
}

std::optional<NumberParts> SplitNumber(std::string_view text, char separator)
{
    NumberParts parts;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        parts.negative = text[i++] == '-';
    parts.whole = Digits(text, i);
    if (i < n && text[i] == separator)
        parts.fraction = Digits(text, ++i);
    if (parts.whole.empty() && parts.fraction.empty())
        return std::nullopt;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        const std::size_t start = ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (Digits(text, i).empty())
            return std::nullopt;
        parts.exponent = text.substr(start, i - start);
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return std::nullopt;
    return parts;
}

// The powers of ten that are exact 80-bit values.
constexpr int MaxExactPower = 27;
constexpr auto ExactPowersOfTen = [] {
    std::array<long double, MaxExactPower + 1> table{};
    long double p = 1;
    for (auto& entry : table) {
        entry = p;
        p *= 10;
    }
    return table;
}();

long double Pow10L(int power)
{
    return ExactPowersOfTen[static_cast<std::size_t>(power)];
}

// Exact for up to 19 significant digits and a power of ten within 27: both
// are exact 80-bit values then, and one multiplication or division rounds
// once, to the nearest value. Nothing for any other text.
std::optional<long double> ParseExactly(const NumberParts& parts)
{
    int power = 0;
    if (!parts.exponent.empty()) {
        const char* first = parts.exponent.data() + (parts.exponent[0] == '+');
        const auto parsed = std::from_chars(first, parts.exponent.data() + parts.exponent.size(), power);
        if (parsed.ec != std::errc() || power < -1000 || power > 1000)
            return std::nullopt;
    }
    std::uint64_t significand = 0;
    int digits = 0;
    auto take = [&](std::string_view run) {
        for (char c : run) {
            if (significand == 0 && c == '0')
                continue;
            significand = significand * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
        }
    };
    take(parts.whole);
    take(parts.fraction);
    power -= static_cast<int>(parts.fraction.size());
    if (digits > 19 || power < -MaxExactPower || power > MaxExactPower)
        return std::nullopt;
    const long double value = static_cast<long double>(significand);
    return power < 0 ? value / Pow10L(-power) : value * Pow10L(power);
}

// The most common texts of forms, an optional "-" and at most 19 digits with
// an optional separator among them ("12.5", "-0.333"), read in one pass
// with the same arithmetic as ParseExactly. Nothing for any other text.
std::optional<long double> ParseShort(std::string_view text, char separator)
{
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t digitsStart = i;
    std::size_t separatorAt = std::string_view::npos;
    std::uint64_t significand = 0;
    for (; i < text.size(); ++i) {
        const auto digit = static_cast<unsigned char>(text[i] - '0');
        if (digit <= 9)
            significand = significand * 10 + digit;
        else if (text[i] == separator && separatorAt == std::string_view::npos)
            separatorAt = i;
        else
            return std::nullopt;
    }
    const std::size_t digits = text.size() - digitsStart - (separatorAt != std::string_view::npos);
    if (digits == 0 || digits > 19)
        return std::nullopt;
    const long double value = static_cast<long double>(significand);
    const long double magnitude = separatorAt == std::string_view::npos
                                      ? value
                                      : value / Pow10L(static_cast<int>(text.size() - 1 - separatorAt));
    return digitsStart == 0 ? magnitude : -magnitude;
}

// Any text, through the runtime's exact conversion.
std::optional<long double> ParseThroughRuntime(const NumberParts& parts)
{
    std::string normal(parts.whole);
    if (!parts.fraction.empty()) {
        normal += '.';
        normal += parts.fraction;
    }
    long exponent = 0;
    if (!parts.exponent.empty()) {
        normal += 'e';
        normal += parts.exponent;
        exponent = std::strtol(std::string(parts.exponent).c_str(), nullptr, 10);
    }
    const auto significant = parts.whole.find_first_not_of('0');
    const long integerDigits = significant == std::string_view::npos ? 0 : static_cast<long>(parts.whole.size() - significant);
    // The exponent may be as large as a long holds: compared, never added to.
    return ParseNormal(normal, exponent > -integerDigits);
}

}  // namespace

// An exponent field of all ones is infinity with the significand of the
// leading bit alone, else not a number.
char* FloatToText(long double value, char* out)
{
    const ExtendedFields fields(value);
    if (fields.biased == ExtendedFields::Special)
        return Append(out, fields.significand == std::uint64_t{1} << 63 ? "INF" : "NAN");
    const char separator = DecimalSeparator();
    if (fields.negative && fields.significand != 0)
        *out++ = '-';
    const std::optional<FewBits> fewBits = TakeFewBits(fields);
    if (fewBits && IsPlain(*fewBits))
        return PlainFewBits(out, *fewBits, separator);
    const Decimal d = RoundToDigits(value, fields, fewBits);
    if (d.count > 0 && (d.exponent > 15 || d.exponent < -3))
        return ExponentForm(out, d, separator);
    return PlainForm(out, d, separator);
}

bool HasExactText(long double value)
{
    const ExtendedFields fields(value);
    return fields.biased != ExtendedFields::Special && TakeFewBits(fields).has_value();
}

std::string FloatToText(long double value)
{
    char text[MaxFloatTextLength];
    return std::string(text, FloatToText(value, text));
}

std::optional<long double> TextToFloat(std::string_view text)
{
    const char separator = DecimalSeparator();
    if (const std::optional<long double> value = ParseShort(text, separator))
        return value;
    const std::optional<NumberParts> parts = SplitNumber(text, separator);
    if (!parts)
        return std::nullopt;
    std::optional<long double> value = ParseExactly(*parts);
    if (!value)
        value = ParseThroughRuntime(*parts);
    if (!value)
        return std::nullopt;
    return parts->negative ? -*value : *value;
}

}  // namespace rtl
