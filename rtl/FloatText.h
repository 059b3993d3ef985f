// Number text of floating-point values: the general format with 15
// significant digits, and the parser of number texts. Both use the current
// DecimalSeparator and never the C locale.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// 15 significant digits rounded from the 80-bit value (a following digit of
// 5 or more rounds up), trailing zeros dropped; plain notation for decimal
// exponents from -3 to 15, otherwise "1.5E20" / "1E-5"; "INF" and "NAN".
std::string FloatToText(long double value);

// The longest such text: "-1.23456789012345E-4951".
constexpr std::size_t MaxFloatTextLength = 32;
// The same into out, which holds at least MaxFloatTextLength bytes; returns
// the end of the text.
char* FloatToText(long double value, char* out);

// Whether that text is the value exactly: its bits make a number of at most
// 15 significant digits (zero is not counted: its text has no sign). Such a
// text reads back as the same value.
bool HasExactText(long double value);

// Optional blanks, an optional sign, digits with an optional separator and
// fraction, an optional exponent, optional blanks. Nothing when the text does
// not match or the value overflows.
std::optional<long double> TextToFloat(std::string_view text);

}  // namespace rtl
