// Numbers of the JSON form as text: floats with the text form's 15
// significant digits, currency amounts exactly, and the bytes a float is
// stored as, for the values their text cannot say exactly.
#pragma once

#include "formconv/FormValue.h"
#include "rtl/FloatText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formjson {

// The text form's number text; a whole number keeps ".0", so that it reads
// back as a float. "INF", "-INF" and "NAN" for the values that are no
// numbers.
std::string FloatText(long double value);
// The longest such text.
constexpr std::size_t MaxFloatTextLength = rtl::MaxFloatTextLength + 2;
// The same into out, which holds MaxFloatTextLength bytes.
std::string_view FloatText(long double value, char* out);
// Whether a float's text goes into JSON as a number: not for the values
// that are no numbers, nor for those beyond the range of a double, which
// JSON readers refuse or cannot hold ("1.5E400"); these go as strings.
bool IsJsonNumber(std::string_view floatText);

// The amount of a currency value (its stored integer / 10000), exactly:
// "1234.5678", "-0.5", "12".
std::string CurrencyText(std::int64_t scaled);
// The stored integer of an amount text with at most four decimals; nothing
// for any other text or an amount beyond the currency's range.
std::optional<std::int64_t> CurrencyScaled(std::string_view text);

// The payload bytes of a float value of tags 5, 15, 17 and 21, as stored.
std::string FloatBytes(const formconv::TFormValue& value);
// The value of a float tag from its payload bytes, as the reader of binary
// forms reads them; nothing for a wrong count.
std::optional<formconv::TFormValue> FloatFromBytes(formconv::TValueTag tag, std::string_view bytes);

}  // namespace formjson
