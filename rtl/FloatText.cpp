#include "FloatText.h"

#include "DecimalSeparator.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#ifndef _WIN32
#include <locale.h>
#endif

namespace rtl {
namespace {

constexpr int SignificantDigits = 15;

// The digits d1..dk (no trailing zeros) and the exponent E for which the
// value equals 0.d1..dk times ten to the power E.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal RoundToDigits(long double magnitude)
{
    Decimal result;
    if (magnitude == 0)
        return result;
    // 40 digits after the first leave the 16th digit exact for every 80-bit value
    // short of a run of 25 nines after it.
    char text[128];
    const auto converted = std::to_chars(text, text + sizeof text, magnitude,
                                         std::chars_format::scientific, 40);
    const std::string_view scientific(text, converted.ptr - text);
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c != '.')
            digits += c;
    result.exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str()) + 1;

    const bool roundUp = digits[SignificantDigits] >= '5';
    digits.resize(SignificantDigits);
    if (roundUp) {
        int i = SignificantDigits - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++result.exponent;
        } else {
            ++digits[i];
        }
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    result.digits = digits;
    return result;
}

std::string ExponentForm(const Decimal& d, char separator)
{
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) {
        out += separator;
        out.append(d.digits, 1);
    }
    out += 'E';
    out += std::to_string(d.exponent - 1);
    return out;
}

std::string PlainForm(const Decimal& d, char separator)
{
    const int k = static_cast<int>(d.digits.size());
    if (d.exponent <= 0) {
        std::string out = "0";
        if (k > 0) {
            out += separator;
            out.append(static_cast<std::size_t>(-d.exponent), '0');
            out += d.digits;
        }
        return out;
    }
    std::string out = d.digits.substr(0, static_cast<std::size_t>(std::min(k, d.exponent)));
    if (k < d.exponent)
        out.append(static_cast<std::size_t>(d.exponent - k), '0');
    if (k > d.exponent) {
        out += separator;
        out.append(d.digits, static_cast<std::size_t>(d.exponent));
    }
    return out;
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

}  // namespace

std::string FloatToText(long double value)
{
    if (std::isinf(value))
        return "INF";
    if (std::isnan(value))
        return "NAN";
    const Decimal d = RoundToDigits(std::fabs(value));
    const char separator = DecimalSeparator();
    std::string out = value < 0 ? "-" : "";
    if (!d.digits.empty() && (d.exponent > 15 || d.exponent < -3))
        out += ExponentForm(d, separator);
    else
        out += PlainForm(d, separator);
    return out;
}

std::optional<long double> TextToFloat(std::string_view text)
{
    const char separator = DecimalSeparator();
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    std::string normal;
    int integerDigits = 0;
    bool significant = false;
    for (; i < n && IsDigit(text[i]); ++i) {
        normal += text[i];
        significant = significant || text[i] != '0';
        integerDigits += significant;
    }
    std::size_t mantissaDigits = normal.size();
    if (i < n && text[i] == separator) {
        normal += '.';
        for (++i; i < n && IsDigit(text[i]); ++i, ++mantissaDigits)
            normal += text[i];
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        normal += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            normal += text[i++];
        const std::size_t expStart = i;
        for (; i < n && IsDigit(text[i]); ++i)
            normal += text[i];
        if (i == expStart)
            return std::nullopt;
        exponent = std::strtol(normal.c_str() + normal.find('e') + 1, nullptr, 10);
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return std::nullopt;

    // The exponent may be as large as a long holds: compared, never added to.
    const std::optional<long double> value = ParseNormal(normal, exponent > -integerDigits);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

}  // namespace rtl
