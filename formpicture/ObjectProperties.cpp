/*
 * Reads one object's stored properties by name and type, and turns stored strings into UTF-8. The
 * typed readers all start from Value, which finds the property or gives null, and then check the
 * kind of the value before they read it. Strings go through TextOfValue, which converts UTF-16
 * directly and bytes through the code page. The reader keeps references to the object and the code
 * page, so both must outlive it.
 */
#include "ObjectProperties.h"

#include "rtl/Utf8.h"

#include <limits>

namespace formpicture {
namespace {

// Writes one code point in one to four bytes: U+00E9 becomes C3 A9. Surrogates are not checked
// here, so the callers must join or replace them first.
void AppendUtf8(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// An unpaired surrogate becomes U+FFFD.
std::string Utf8OfUnits(std::u16string_view units)
{
    // The loop below runs only when the converter gives nothing for the whole string; it then
    // replaces just the units that do not pair.
    if (auto text = rtl::Utf16ToUtf8(units))
        return std::move(*text);
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool high = unit >= 0xD800 && unit < 0xDC00;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
            // U+1F600.
            AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00), out);
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            AppendUtf8(0xFFFD, out);
        } else {
            AppendUtf8(unit, out);
        }
    }
    return out;
}

std::string Utf8OfBytes(std::string_view bytes, const rtl::CodePage& codePage)
{
    // Pure ASCII is returned as it is, without asking the code page.
    bool ascii = true;
    for (const char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return std::string(bytes);
    if (auto units = codePage.ToUtf16(bytes))
        return Utf8OfUnits(*units);
    // The code page refused the string as a whole: ASCII stays readable and each other byte
    // becomes one U+FFFD.
    std::string out;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x80)
            out += c;
        else
            AppendUtf8(0xFFFD, out);
    }
    return out;
}

}  // namespace

std::string TextOfValue(const formconv::TFormValue& value, const rtl::CodePage& codePage)
{
    if (value.IsWideString())
        return Utf8OfUnits(value.Units());
    if (value.IsString())
        return Utf8OfBytes(value.Bytes(), codePage);
    // A value that is no string gives empty text; callers that must tell the two apart check the
    // kind first, as Text does.
    return {};
}

const formconv::TFormValue* TObjectProperties::Value(std::string_view name) const
{
    const formconv::TFormProperty* property = object_.Find(name);
    // Points into the object's own property, so it is valid only as long as the object is there
    // and unchanged.
    return property ? &property->value : nullptr;
}

std::optional<std::int64_t> TObjectProperties::Integer(std::string_view name) const
{
    const formconv::TFormValue* value = Value(name);
    if (!value || !value->IsInteger())
        return std::nullopt;
    return value->AsInteger();
}

int TObjectProperties::Integer(std::string_view name, int fallback) const
{
    const auto value = Integer(name);
    // The limit is a quarter of the int range, so that adding up to four such values cannot
    // overflow. 536870911 is still taken, 536870912 gives the fallback.
    if (!value || *value < std::numeric_limits<int>::min() / 4 || *value > std::numeric_limits<int>::max() / 4)
        return fallback;
    return static_cast<int>(*value);
}

std::optional<std::string_view> TObjectProperties::Word(std::string_view name) const
{
    const formconv::TFormValue* value = Value(name);
    if (!value || !value->IsWord())
        return std::nullopt;
    return value->Word();
}

bool TObjectProperties::Boolean(std::string_view name, bool fallback) const
{
    const formconv::TFormValue* value = Value(name);
    if (!value)
        return fallback;
    if (value->Tag() == formconv::tgTrue)
        return true;
    if (value->Tag() == formconv::tgFalse)
        return false;
    // A value of another kind counts as absent, not as false.
    return fallback;
}

std::optional<std::string> TObjectProperties::Text(std::string_view name) const
{
    const formconv::TFormValue* value = Value(name);
    if (!value || !(value->IsString() || value->IsWideString()))
        return std::nullopt;
    return TextOfValue(*value, codePage_);
}

std::string TObjectProperties::Text(std::string_view name, std::string_view fallback) const
{
    auto text = Text(name);
    // The fallback stands in for an absent property only: a stored empty string stays empty.
    return text ? std::move(*text) : std::string(fallback);
}

std::vector<std::string> TObjectProperties::Strings(std::string_view name) const
{
    std::vector<std::string> strings;
    const formconv::TFormValue* value = Value(name);
    // An absent property and one that is no list both give an empty result.
    if (!value || value->Tag() != formconv::tgList)
        return strings;
    for (const auto& element : value->Elements()) {
        if (element.IsString() || element.IsWideString())
            strings.push_back(TextOfValue(element, codePage_));
    }
    return strings;
}

bool TObjectProperties::SetHas(std::string_view name, std::string_view member) const
{
    const formconv::TFormValue* value = Value(name);
    // False means either that the set lacks the member or that there is no such set; ask Has first
    // where the difference matters.
    if (!value || value->Tag() != formconv::tgSet)
        return false;
    for (const auto& m : value->Members()) {
        if (m == member)
            return true;
    }
    return false;
}

}  // namespace formpicture
