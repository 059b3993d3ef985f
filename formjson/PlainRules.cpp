/*
 * Chooses the kind of form value that a JSON number or string becomes, and turns narrow and wide
 * strings back into UTF-8. Number and String try the narrowest kind first and fall through to a
 * wider one when the value does not fit, with the style deciding which kinds are open. The lossy
 * functions are for text that must come out whatever the input: what cannot be read becomes
 * U+FFFD.
 */
#include "PlainRules.h"

#include "formconv/NumberRules.h"
#include "rtl/FloatText.h"
#include "rtl/Utf8.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace formjson {
namespace {

using formconv::TFormValue;

TFormValue NarrowString(std::string_view bytes)
{
    return TFormValue::String(bytes, bytes.size() < 256 ? formconv::tgString : formconv::tgLongString);
}

}  // namespace

TFormValue TPlainRules::Number(std::string_view text) const
{
    if (text.find_first_of(".eE") == std::string_view::npos) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) {
            const bool fits32 = value >= std::numeric_limits<std::int32_t>::min()
                                && value <= std::numeric_limits<std::int32_t>::max();
            // In the classic style 3000000000 is beyond 32 bits and goes on to the float below. A
            // number too long for 64 bits fails in from_chars and goes there in both styles.
            if (fits32 || formconv::HasUnicodeStrings(style_))
                return TFormValue::Integer(value);
        }
    }
    const std::optional<long double> value = rtl::TextToFloat(text);
    // The value is dereferenced right after this, so FailFloat has to throw.
    if (!value)
        formconv::FailFloat(text);
    return TFormValue::Float(*value, formconv::tgExtended);
}

TFormValue TPlainRules::String(std::string_view utf8) const
{
    if (rtl::IsAscii(utf8))
        return NarrowString(utf8);
    if (style_ == formconv::TFormStyle::Classic) {
        if (const std::optional<std::string_view> bytes = characters_.BytesOf(utf8))
            return NarrowString(*bytes);
    }
    const std::u16string units = rtl::Utf8ToUtf16(utf8).value_or(std::u16string());
    if (style_ == formconv::TFormStyle::Classic)
        return TFormValue::WideString(units, formconv::tgWideString);
    const std::optional<std::string> encoded = rtl::Utf16ToUtf8(units);
    // Both sizes are in bytes: "naïve" takes 6 as UTF-8 against 10 and stays UTF-8, while a lone
    // "é" takes 2 against 2, and a tie goes to the wide string.
    if (encoded && encoded->size() < 2 * units.size())
        return TFormValue::WideString(units, formconv::tgUtf8String);
    return TFormValue::WideString(units, formconv::tgWideString);
}

std::optional<std::string> TPlainRules::NarrowText(std::string_view bytes) const
{
    if (rtl::IsAscii(bytes))
        return std::string(bytes);
    const std::optional<std::u16string> units = codePage_.ToUtf16(bytes);
    if (!units)
        return std::nullopt;
    return rtl::Utf16ToUtf8(*units);
}

// Byte by byte where the whole is no text: a lead byte with its partner
// where they make a character, else the byte alone as U+FFFD.
std::string TPlainRules::NarrowTextLossy(std::string_view bytes) const
{
    if (std::optional<std::string> text = NarrowText(bytes))
        return *text;
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = codePage_.IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        // substr stops at the end of the bytes, so a lead byte in last place is tried alone.
        const std::optional<std::string> character = NarrowText(bytes.substr(i, length));
        text += character ? *character : std::string("\xEF\xBF\xBD");
        // After a failure just one byte is passed over, so the byte after a bad lead byte is read
        // again as a character of its own.
        i += character ? length : 1;
    }
    return text;
}

std::string WideTextLossy(std::u16string_view units)
{
    std::u16string whole(units);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const bool high = whole[i] >= 0xD800 && whole[i] < 0xDC00;
        const bool low = whole[i] >= 0xDC00 && whole[i] < 0xE000;
        if (high && i + 1 < whole.size() && whole[i + 1] >= 0xDC00 && whole[i + 1] < 0xE000)
            ++i;
        else if (high || low)
            whole[i] = u'\xFFFD';
    }
    // The loop has left no surrogate without its partner, so the conversion has a result to
    // dereference.
    return *rtl::Utf16ToUtf8(whole);
}

}  // namespace formjson
