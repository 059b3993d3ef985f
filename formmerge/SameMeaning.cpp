/*
 * Compares form trees by what they mean and not by how they are stored. The overloads of
 * SameMeaning call each other downwards: an object compares its header, properties and children, a
 * property its name and value, and a list or collection value its own parts. Numbers and strings
 * are compared across their storage types; other values must have the same tag. Nothing is changed
 * or kept between calls.
 */
#include "SameMeaning.h"

#include "rtl/FloatText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formmerge {
namespace {

using formconv::TFormValue;

// Singles and dates are left out, so they equal only values of their own tag: a single 1 and an
// integer 1 differ.
bool IsNumber(const TFormValue& value)
{
    const auto tag = value.Tag();
    return value.IsInteger() || tag == formconv::tgExtended || tag == formconv::tgDouble;
}

// The fifteen significant digits a float keeps in the text form.
std::string Digits(long double value)
{
    return rtl::FloatToText(value);
}

bool SameNumber(const TFormValue& a, const TFormValue& b)
{
    // Two integers are compared exactly, since fifteen digits could not tell large neighbours
    // apart.
    if (a.IsInteger() && b.IsInteger())
        return a.AsInteger() == b.AsInteger();
    if (a.IsInteger() || b.IsInteger()) {
        const TFormValue& integer = a.IsInteger() ? a : b;
        const long double real = (a.IsInteger() ? b : a).AsFloat();
        // The digits alone are not enough: 1000000000000000.5 rounds to the same fifteen digits as
        // the integer 1000000000000000. The trunc test refuses it because it is not whole.
        return std::trunc(real) == real && Digits(real) == Digits(static_cast<long double>(integer.AsInteger()));
    }
    return Digits(a.AsFloat()) == Digits(b.AsFloat());
}

// Gives nothing when the bytes are not text in the code page.
std::optional<std::u16string> Characters(const TFormValue& value, const rtl::CodePage& codePage)
{
    if (value.IsWideString())
        return std::u16string(value.Units());
    return codePage.ToUtf16(value.Bytes());
}

bool IsText(const TFormValue& value)
{
    return value.IsString() || value.IsWideString();
}

bool SameString(const TFormValue& a, const TFormValue& b, const rtl::CodePage& codePage)
{
    // Equal bytes are the same string even where the code page cannot decode them. Without this
    // test such a string would differ from itself, as the comparison below needs both conversions
    // to succeed.
    if (!a.IsWideString() && !b.IsWideString() && a.Bytes() == b.Bytes())
        return true;
    const auto first = Characters(a, codePage);
    const auto second = Characters(b, codePage);
    return first && second && *first == *second;
}

// The views point into the members, which must outlive the result.
std::vector<std::string_view> Sorted(const std::vector<formconv::TName>& members)
{
    std::vector<std::string_view> texts;
    texts.reserve(members.size());
    for (const auto& member : members)
        texts.push_back(member.View());
    std::sort(texts.begin(), texts.end());
    return texts;
}

template <class T, class Same>
bool SameSequence(const std::vector<T>& a, const std::vector<T>& b, Same same)
{
    // The sizes must be compared first: std::equal gets no end for b and would read past it if b
    // were shorter.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
}

bool SameItems(const std::vector<formconv::TFormItem>& a, const std::vector<formconv::TFormItem>& b,
               const rtl::CodePage& codePage)
{
    return SameSequence(a, b, [&](const formconv::TFormItem& x, const formconv::TFormItem& y) {
        // Items match by place, and so do the properties in them; the same items in another order
        // differ.
        return x.order == y.order &&
               SameSequence(x.properties, y.properties, [&](const auto& p, const auto& q) {
                   return SameMeaning(p, q, codePage);
               });
    });
}

}  // namespace

bool SameMeaning(const TFormValue& a, const TFormValue& b, const rtl::CodePage& codePage)
{
    // Numbers and strings come before the tag test because the same value may be stored under
    // different tags, such as an integer and a double.
    if (IsNumber(a) && IsNumber(b))
        return SameNumber(a, b);
    if (IsText(a) && IsText(b))
        return SameString(a, b, codePage);
    if (a.Tag() != b.Tag())
        return false;
    switch (a.Tag()) {
    case formconv::tgList:
        return SameSequence(a.Elements(), b.Elements(),
                            [&](const TFormValue& x, const TFormValue& y) { return SameMeaning(x, y, codePage); });
    case formconv::tgSet:
        // Sorting makes the order of members irrelevant, while repeated members still count.
        return a.Members().size() == b.Members().size() && Sorted(a.Members()) == Sorted(b.Members());
    case formconv::tgCollection:
        return SameItems(a.Items(), b.Items(), codePage);
    case formconv::tgSingle:
    case formconv::tgDate:
        return Digits(a.AsFloat()) == Digits(b.AsFloat());
    default:
        return a == b;
    }
}

bool SameMeaning(const formconv::TFormProperty& a, const formconv::TFormProperty& b, const rtl::CodePage& codePage)
{
    return a.name == b.name && SameMeaning(a.value, b.value, codePage);
}

bool SameHeader(const formconv::TFormObject& a, const formconv::TFormObject& b)
{
    // The position counts only where the flag says there is one. Testing the flag of a is enough,
    // because the flags of both are compared first.
    const bool positioned = a.flags & formconv::pfChildPos;
    return a.flags == b.flags && (!positioned || a.childPosition == b.childPosition) &&
           a.className == b.className && a.name == b.name;
}

bool SameMeaning(const formconv::TFormObject& a, const formconv::TFormObject& b, const rtl::CodePage& codePage)
{
    return SameHeader(a, b) &&
           SameSequence(a.properties, b.properties,
                        [&](const auto& p, const auto& q) { return SameMeaning(p, q, codePage); }) &&
           SameSequence(a.children, b.children,
                        [&](const auto& x, const auto& y) { return SameMeaning(x, y, codePage); });
}

}  // namespace formmerge
