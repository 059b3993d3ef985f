/*
 * Builds a form value from a scalar taken from JSON, the name of its kind and the bytes that may
 * stand beside it. KindValue settles whether the kind may carry bytes, then goes by the name to a
 * tag and the helper for it. Floats, narrow strings and wide strings share one rule: stored bytes
 * win only while they still give the text beside them, so an edited text overrides bytes left from
 * before. What the checks here refuse ends in Fault, and nothing is kept between calls.
 */
#include "KindValue.h"

#include "HexText.h"
#include "JsonFormat.h"
#include "NumberText.h"

#include "formconv/NumberRules.h"
#include "rtl/Exception.h"
#include "rtl/FloatText.h"
#include "rtl/Utf8.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace formjson {

using namespace formconv;

namespace {

// Being noreturn, it lets the code after a failed check use the value without testing it again,
// and lets a function end in a fault with no return.
[[noreturn]] void Fault(const std::string& message)
{
    throw TValueFault(message);
}

// The number, or a string of a number beyond JSON's ("1.5E400"), "INF" or
// "NAN". The bytes stand while the number beside them is the one written
// with them.
TFormValue FloatKindValue(const TScalar& payload, const std::optional<std::string>& bytes, TValueTag tag)
{
    // Null and booleans match no branch and leave this empty, so the one check below refuses them
    // too.
    std::optional<long double> value;
    if (payload.kind == TScalar::Number)
        value = rtl::TextToFloat(payload.text);
    else if (payload.kind == TScalar::String && (payload.text == "INF" || payload.text == "-INF"))
        value = payload.text == "INF" ? std::numeric_limits<long double>::infinity()
                                      : -std::numeric_limits<long double>::infinity();
    else if (payload.kind == TScalar::String && (payload.text == "NAN" || payload.text == "-NAN"))
        value = std::numeric_limits<long double>::quiet_NaN();
    else if (payload.kind == TScalar::String)
        value = rtl::TextToFloat(payload.text);
    if (!value)
        Fault("a number is expected");
    // Bytes of the wrong form for the tag are a fault even where the number alone would do.
    if (bytes) {
        const std::optional<TFormValue> stored = FloatFromBytes(tag, *bytes);
        if (!stored)
            Fault("the bytes do not fit the value's kind");
        // The texts are compared, not the numbers: a NaN never equals itself, and the stored value
        // may hold more than its text shows.
        if (FloatText(stored->AsFloat()) == FloatText(*value))
            return *stored;
    }
    // An rtl::Exception from narrowing becomes a TValueFault, so the caller has one type to catch
    // for a bad value.
    try {
        switch (tag) {
        case tgSingle:
            return TFormValue::Float(Narrowed<float>(*value, payload.text), tag);
        case tgDate:
        case tgDouble:
            return TFormValue::Float(Narrowed<double>(*value, payload.text), tag);
        // Extended is the one tag KindValue sends here, and it needs no narrowing.
        default:
            return TFormValue::Float(*value, tag);
        }
    } catch (const rtl::Exception& e) {
        Fault(e.Message());
    }
}

// The result holds bytes of the form's code page, not UTF-8: the stored ones, or the payload
// encoded anew.
TFormValue StringKindValue(const TScalar& payload, const std::optional<std::string>& stored, TValueTag tag,
                           const TPlainRules& rules)
{
    if (payload.kind != TScalar::String)
        Fault("a string is expected");
    std::string bytes;
    // The decoding may lose something, so different bytes can give the same text; keeping the
    // stored ones preserves what encoding the text again could not.
    if (stored && rules.NarrowTextLossy(*stored) == payload.text) {
        bytes = *stored;
    } else {
        // Relies on the payload being valid UTF-8, as the result is used unchecked.
        const std::u16string units = *rtl::Utf8ToUtf16(payload.text);
        bytes = rules.CodePage().FromUtf16(units);
        // Decoding the bytes again finds characters the code page lacks: a substitute such as a
        // question mark would not come back as the character it replaced.
        if (rules.CodePage().ToUtf16(bytes) != units)
            Fault("the code page " + std::to_string(rules.CodePage().Number()) +
                 " cannot hold every character of the string");
    }
    // Counts bytes, not characters, and holds for stored bytes too: 128 characters of two bytes
    // each make 256 and fail.
    if (tag == tgString && bytes.size() > 255)
        Fault("a string of kind string holds at most 255 bytes (longstring holds more)");
    return TFormValue::String(bytes, tag);
}

// Both tags are built from UTF-16 units here; the tag alone tells them apart in the result.
TFormValue WideKindValue(const TScalar& payload, const std::optional<std::string>& bytes, TValueTag tag)
{
    if (payload.kind != TScalar::String)
        Fault("a string is expected");
    // An odd count cannot be UTF-16 units; such bytes are passed over and the text is used, where
    // a float would fault.
    if (bytes && bytes->size() % 2 == 0) {
        std::u16string units(bytes->size() / 2, u'\0');
        // Copied because the string's bytes need not be aligned for two-byte units.
        std::memcpy(units.data(), bytes->data(), bytes->size());
        // A UTF-8 string cannot hold a surrogate without its partner.
        if (WideTextLossy(units) == payload.text && (tag == tgWideString || rtl::Utf16ToUtf8(units)))
            return TFormValue::WideString(units, tag);
    }
    return TFormValue::WideString(*rtl::Utf8ToUtf16(payload.text), tag);
}

}  // namespace

std::int64_t IntegerOf(const TScalar& scalar, std::int64_t low, std::int64_t high)
{
    std::int64_t value = 0;
    const char* end = scalar.text.data() + scalar.text.size();
    // The parse must reach the end of the text: "5.0" stops at the point and "1e3" at the e, so
    // both are refused though their values are whole.
    if (scalar.kind != TScalar::Number || std::from_chars(scalar.text.data(), end, value).ptr != end)
        Fault("a whole number is expected");
    // Both bounds are allowed: for int8, 127 passes and 128 fails.
    if (value < low || value > high)
        Fault("the number is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")");
    return value;
}

std::string NameOf(const TScalar& scalar, bool mayBeEmpty)
{
    if (scalar.kind != TScalar::String)
        Fault("a name is a string");
    if (scalar.text.empty() && !mayBeEmpty)
        Fault("the name is empty");
    if (scalar.text.size() > 255)
        Fault("the name is longer than the 255 bytes a binary form holds");
    // The scalar only views its text, so the name is copied to outlive it.
    return std::string(scalar.text);
}

TFormValue KindValue(const std::string& name, const TScalar& payload, const std::optional<std::string>& bytes,
                     const TPlainRules& rules)
{
    // Checked first, so the branches for the other kinds can ignore the bytes. An unknown kind
    // with bytes is therefore refused here and not at the end.
    if (bytes && name != kind::Extended && name != kind::Single && name != kind::Date && name != kind::Double &&
        name != kind::String && name != kind::LongString && name != kind::WideString && name != kind::Utf8String)
        Fault("a value of kind " + name + " takes no bytes");
    if (name == kind::Set || name == kind::Collection)
        Fault("a " + name + " is an array");
    if (name == kind::Int8)
        return TFormValue::Integer(IntegerOf(payload, -128, 127), tgInt8);
    if (name == kind::Int16)
        return TFormValue::Integer(IntegerOf(payload, -32768, 32767), tgInt16);
    if (name == kind::Int32)
        return TFormValue::Integer(IntegerOf(payload, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()),
                                   tgInt32);
    if (name == kind::Int64)
        return TFormValue::Integer(
            IntegerOf(payload, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()),
            tgInt64);
    if (name == kind::Extended)
        return FloatKindValue(payload, bytes, tgExtended);
    if (name == kind::Single)
        return FloatKindValue(payload, bytes, tgSingle);
    if (name == kind::Date)
        return FloatKindValue(payload, bytes, tgDate);
    if (name == kind::Double)
        return FloatKindValue(payload, bytes, tgDouble);
    if (name == kind::Currency) {
        // The amount goes over as its text, with no floating-point step here that could round it.
        // A string is refused even if it spells a number.
        const std::optional<std::int64_t> scaled = payload.kind == TScalar::Number ? CurrencyScaled(payload.text)
                                                                                    : std::nullopt;
        if (!scaled)
            Fault("a currency amount has at most four decimals and lies within the currency's range");
        return TFormValue::Currency(*scaled);
    }
    if (name == kind::String)
        return StringKindValue(payload, bytes, tgString, rules);
    if (name == kind::LongString)
        return StringKindValue(payload, bytes, tgLongString, rules);
    if (name == kind::WideString)
        return WideKindValue(payload, bytes, tgWideString);
    if (name == kind::Utf8String)
        return WideKindValue(payload, bytes, tgUtf8String);
    if (name == kind::Ident) {
        // An identifier may not be empty, as NameOf is called with its default.
        const std::string word = NameOf(payload);
        return TFormValue::Identifier(word);
    }
    if (name == kind::Binary) {
        const std::optional<std::string> block =
            payload.kind == TScalar::String ? HexBytes(payload.text) : std::nullopt;
        if (!block)
            Fault("a binary block is a string of hexadecimal digits");
        return TFormValue::Binary(*block);
    }
    Fault("unknown kind");
}

}  // namespace formjson
