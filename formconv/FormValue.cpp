/*
 * Implements a tagged union that owns its larger payloads. The tag picks the live payload member,
 * so copying, release, comparison and the replay to a visitor switch on it and must agree on what
 * it means. Strings, binary data, lists, sets and collections are owned and copied deeply; numbers
 * lie in the union itself, and an identifier is a borrowed pointer to a pooled text. Values are
 * made by static factories, read through accessors that assert the tag, and nest through lists and
 * collections.
 */
#include "FormValue.h"

#include "rtl/AsciiCase.h"

#include <cassert>
#include <cstring>
#include <limits>

namespace formconv {
namespace {

// Whether the value lies in the signed range of the tag's width: 200 fails tgInt8 but fits
// tgInt16. Any value fits tgInt64, and a tag that is no integer fits nothing.
bool FitsTag(std::int64_t value, TValueTag tag)
{
    switch (tag) {
    case tgInt8:
        return value >= -128 && value <= 127;
    case tgInt16:
        return value >= -32768 && value <= 32767;
    case tgInt32:
        return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
    default:
        return tag == tgInt64;
    }
}

}  // namespace

// Defined here because TFormProperty is still an incomplete type inside TFormItem, where its
// vector could not be compared.
bool operator==(const TFormItem& a, const TFormItem& b)
{
    return a.order == b.order && a.properties == b.properties;
}

TFormValue::TFormValue(const TFormValue& other) : tag_(other.tag_), extendedTop_(other.extendedTop_)
{
    CopyPayload(other);
}

// Takes over the payload pointer and leaves the source Null, so its destructor frees nothing.
// Being noexcept lets a growing vector move its values instead of copying them deeply.
TFormValue::TFormValue(TFormValue&& other) noexcept
    : tag_(other.tag_), extendedTop_(other.extendedTop_), payload_(other.payload_)
{
    other.tag_ = tgNull;
}

TFormValue& TFormValue::operator=(const TFormValue& other)
{
    // The copy is complete before the old payload is released, so a failed allocation leaves this
    // value as it was, and a value can be assigned from an element of its own list.
    if (this != &other)
        *this = TFormValue(other);
    return *this;
}

TFormValue& TFormValue::operator=(TFormValue&& other) noexcept
{
    // Without this test a self-move would release the payload and end as Null.
    if (this != &other) {
        Release();
        tag_ = other.tag_;
        extendedTop_ = other.extendedTop_;
        payload_ = other.payload_;
        other.tag_ = tgNull;
    }
    return *this;
}

TFormValue::~TFormValue()
{
    Release();
}

// The tag groups must match those of CopyPayload: an owning tag missing here leaks, and one
// missing there leaves two values freeing the same pointer. An interned word falls to the default,
// since the pool owns it.
void TFormValue::Release() noexcept
{
    switch (tag_) {
    case tgString:
    case tgLongString:
    case tgBinary:
        delete payload_.bytes;
        break;
    case tgWideString:
    case tgUtf8String:
        delete payload_.units;
        break;
    case tgList:
        delete payload_.elements;
        break;
    case tgSet:
        delete payload_.members;
        break;
    case tgCollection:
        delete payload_.items;
        break;
    default:
        break;
    }
    // A released value is Null, so a second Release does nothing.
    tag_ = tgNull;
}

// tag_ is already the other's; the owned payloads are copied deeply.
void TFormValue::CopyPayload(const TFormValue& other)
{
    switch (tag_) {
    case tgString:
    case tgLongString:
    case tgBinary:
        payload_.bytes = new std::string(*other.payload_.bytes);
        break;
    case tgWideString:
    case tgUtf8String:
        payload_.units = new std::u16string(*other.payload_.units);
        break;
    case tgList:
        payload_.elements = new std::vector<TFormValue>(*other.payload_.elements);
        break;
    case tgSet:
        payload_.members = new std::vector<TName>(*other.payload_.members);
        break;
    case tgCollection:
        payload_.items = new std::vector<TFormItem>(*other.payload_.items);
        break;
    default:
        // Numbers and the word pointer are copied as they stand; the word can be shared because
        // pooled texts live as long as the process.
        payload_ = other.payload_;
    }
}

TFormValue TFormValue::Integer(std::int64_t value, TValueTag tag)
{
    assert(FitsTag(value, tag));
    TFormValue result(tag);
    result.payload_.integer = value;
    return result;
}

TFormValue TFormValue::Integer(std::int64_t value)
{
    // Tried from narrow to wide, so the first fit is the smallest: 127 gives tgInt8, 128 tgInt16
    // and 40000 tgInt32.
    for (TValueTag tag : {tgInt8, tgInt16, tgInt32})
        if (FitsTag(value, tag))
            return Integer(value, tag);
    return Integer(value, tgInt64);
}

// An extended value is kept as its ten bytes: the significand in the
// integer, the sign and exponent beside the tag.
TFormValue TFormValue::Float(long double value, TValueTag tag)
{
    TFormValue result(tag);
    switch (tag) {
    case tgExtended: {
        // A long double may take more than ten bytes in memory, of which the first ten hold the
        // number in the x86 extended format. The rest is padding and is dropped, so it cannot
        // disturb a comparison. 1.0 leaves 0x8000000000000000 in the integer and 0x3FFF in
        // extendedTop_.
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &value, sizeof value);
        std::memcpy(&result.payload_.integer, bytes, 8);
        std::memcpy(&result.extendedTop_, bytes + 8, 2);
        break;
    }
    case tgSingle:
        result.payload_.single = static_cast<float>(value);
        break;
    default:
        assert(tag == tgDate || tag == tgDouble);
        result.payload_.real = static_cast<double>(value);
    }
    return result;
}

TFormValue TFormValue::Currency(std::int64_t scaled)
{
    // The amount stays an integer, so nothing is rounded: 12.5 is held as 125000.
    TFormValue result(tgCurrency);
    result.payload_.integer = scaled;
    return result;
}

TFormValue TFormValue::String(std::string_view bytes, TValueTag tag)
{
    assert(tag == tgLongString || (tag == tgString && bytes.size() < 256));
    TFormValue result(tag);
    result.payload_.bytes = new std::string(bytes);
    return result;
}

TFormValue TFormValue::WideString(std::u16string_view units, TValueTag tag)
{
    assert(tag == tgWideString || tag == tgUtf8String);
    TFormValue result(tag);
    result.payload_.units = new std::u16string(units);
    return result;
}

TFormValue TFormValue::Identifier(std::string_view text)
{
    // The comparison ignores case, so "TRUE" becomes tgTrue and is later written as "True"; its
    // spelling is not kept. A word that matches none of the four keeps its case.
    if (rtl::SameTextAscii(text, "False"))
        return Boolean(false);
    if (rtl::SameTextAscii(text, "True"))
        return Boolean(true);
    if (rtl::SameTextAscii(text, "Null"))
        return TFormValue();
    if (rtl::SameTextAscii(text, "nil"))
        return Nil();
    TFormValue result(tgIdent);
    // Just the pool's pointer is kept, so the value owns nothing and equal identifiers share one
    // address.
    result.payload_.word = TName(text).text_;
    return result;
}

TFormValue TFormValue::Boolean(bool value)
{
    return TFormValue(value ? tgTrue : tgFalse);
}

TFormValue TFormValue::Nil()
{
    return TFormValue(tgNil);
}

TFormValue TFormValue::List(std::vector<TFormValue> elements)
{
    // The vector arrives by value and is moved on, so a caller that moves it in hands over the
    // elements without a deep copy.
    TFormValue result(tgList);
    result.payload_.elements = new std::vector<TFormValue>(std::move(elements));
    return result;
}

TFormValue TFormValue::Set(std::vector<TName> members)
{
    TFormValue result(tgSet);
    result.payload_.members = new std::vector<TName>(std::move(members));
    return result;
}

TFormValue TFormValue::Collection(std::vector<TFormItem> items)
{
    TFormValue result(tgCollection);
    result.payload_.items = new std::vector<TFormItem>(std::move(items));
    return result;
}

TFormValue TFormValue::Binary(std::string_view bytes)
{
    TFormValue result(tgBinary);
    result.payload_.bytes = new std::string(bytes);
    return result;
}

bool TFormValue::IsInteger() const
{
    return tag_ == tgInt8 || tag_ == tgInt16 || tag_ == tgInt32 || tag_ == tgInt64;
}

bool TFormValue::IsFloat() const
{
    return tag_ == tgExtended || tag_ == tgSingle || tag_ == tgCurrency || tag_ == tgDate || tag_ == tgDouble;
}

bool TFormValue::IsString() const
{
    return tag_ == tgString || tag_ == tgLongString;
}

bool TFormValue::IsWord() const
{
    return tag_ == tgNull || tag_ == tgIdent || tag_ == tgFalse || tag_ == tgTrue || tag_ == tgNil;
}

std::int64_t TFormValue::AsInteger() const
{
    assert(IsInteger());
    return payload_.integer;
}

long double TFormValue::AsFloat() const
{
    switch (tag_) {
    case tgExtended: {
        long double value = 0;
        const std::array<unsigned char, 10> bytes = ExtendedBytes();
        std::memcpy(&value, bytes.data(), bytes.size());
        return value;
    }
    case tgSingle:
        return payload_.single;
    case tgCurrency:
        return static_cast<long double>(payload_.integer) / 10000;
    default:
        assert(tag_ == tgDate || tag_ == tgDouble);
        return payload_.real;
    }
}

std::int64_t TFormValue::CurrencyScaled() const
{
    assert(tag_ == tgCurrency);
    return payload_.integer;
}

std::array<unsigned char, 10> TFormValue::ExtendedBytes() const
{
    assert(tag_ == tgExtended);
    std::array<unsigned char, 10> bytes{};
    std::memcpy(bytes.data(), &payload_.integer, 8);
    std::memcpy(bytes.data() + 8, &extendedTop_, 2);
    return bytes;
}

// The view points into the owned string, so it ends with the value or its next assignment.
std::string_view TFormValue::Bytes() const
{
    assert(IsString() || tag_ == tgBinary);
    return *payload_.bytes;
}

std::u16string_view TFormValue::Units() const
{
    assert(IsWideString());
    return *payload_.units;
}

// Literals and pooled texts outlive the value, so this view stays valid after it is gone, unlike
// those of Bytes and Units.
std::string_view TFormValue::Word() const
{
    switch (tag_) {
    case tgNull:
        return "Null";
    case tgFalse:
        return "False";
    case tgTrue:
        return "True";
    case tgNil:
        return "nil";
    default:
        assert(tag_ == tgIdent);
        return *payload_.word;
    }
}

const std::vector<TFormValue>& TFormValue::Elements() const
{
    assert(tag_ == tgList);
    return *payload_.elements;
}

std::vector<TFormValue>& TFormValue::Elements()
{
    assert(tag_ == tgList);
    return *payload_.elements;
}

const std::vector<TName>& TFormValue::Members() const
{
    assert(tag_ == tgSet);
    return *payload_.members;
}

std::vector<TName>& TFormValue::Members()
{
    assert(tag_ == tgSet);
    return *payload_.members;
}

const std::vector<TFormItem>& TFormValue::Items() const
{
    assert(tag_ == tgCollection);
    return *payload_.items;
}

std::vector<TFormItem>& TFormValue::Items()
{
    assert(tag_ == tgCollection);
    return *payload_.items;
}

// Recurses into list elements and item properties, so the call depth follows the nesting of the
// value.
void TFormValue::Accept(TValueVisitor& visitor) const
{
    switch (tag_) {
    case tgInt8:
    case tgInt16:
    case tgInt32:
    case tgInt64:
        visitor.Integer(payload_.integer, tag_);
        break;
    case tgCurrency:
        // The visitor gets the stored integer, not the amount AsFloat gives: 12.5 arrives as
        // 125000. The 64-bit significand of an extended value holds it exactly.
        visitor.Float(static_cast<long double>(payload_.integer), tag_);
        break;
    case tgExtended:
    case tgSingle:
    case tgDate:
    case tgDouble:
        visitor.Float(AsFloat(), tag_);
        break;
    case tgString:
    case tgLongString:
        visitor.String(*payload_.bytes, tag_);
        break;
    case tgWideString:
    case tgUtf8String:
        visitor.WideString(*payload_.units, tag_);
        break;
    case tgList:
        visitor.ListBegin();
        for (const TFormValue& element : *payload_.elements) {
            visitor.ListElement();
            element.Accept(visitor);
        }
        visitor.ListEnd();
        break;
    case tgSet:
        visitor.SetBegin();
        for (TName member : *payload_.members)
            visitor.SetMember(member.View());
        visitor.SetEnd();
        break;
    case tgCollection:
        visitor.CollectionBegin();
        for (const TFormItem& item : *payload_.items) {
            // The order is passed as an optional, so an item without one is told apart from an
            // item of order 0.
            visitor.ItemBegin(item.order);
            for (const TFormProperty& property : item.properties) {
                visitor.PropertyBegin(property.name.View());
                property.value.Accept(visitor);
                visitor.PropertyEnd();
            }
            visitor.ItemEnd();
        }
        visitor.CollectionEnd();
        break;
    case tgBinary:
        // The size is told ahead of the bytes, which follow in a single call. Empty data makes the
        // same three calls, with a size of 0.
        visitor.BinaryBegin(payload_.bytes->size());
        visitor.BinaryBytes(reinterpret_cast<const unsigned char*>(payload_.bytes->data()), payload_.bytes->size());
        visitor.BinaryEnd();
        break;
    default:
        // Null, False, True and nil reach the visitor as words, just as identifiers do, without
        // their tags.
        visitor.Identifier(Word());
    }
}

bool operator==(const TFormValue& a, const TFormValue& b)
{
    // Values of different tags are unequal even when their contents agree: 5 as tgInt8 is not 5 as
    // tgInt16, because the stream stores them differently.
    if (a.tag_ != b.tag_)
        return false;
    switch (a.tag_) {
    case tgString:
    case tgLongString:
    case tgBinary:
        return *a.payload_.bytes == *b.payload_.bytes;
    case tgWideString:
    case tgUtf8String:
        return *a.payload_.units == *b.payload_.units;
    case tgList:
        return *a.payload_.elements == *b.payload_.elements;
    case tgSet:
        return *a.payload_.members == *b.payload_.members;
    case tgCollection:
        return *a.payload_.items == *b.payload_.items;
    case tgSingle:
        // Compares the float's own four bytes, not the whole eight of the union. By bits, 0.0 and
        // -0.0 differ, while a NaN equals a NaN of the same bits.
        return std::memcmp(&a.payload_.single, &b.payload_.single, sizeof(float)) == 0;
    case tgExtended:
        return a.extendedTop_ == b.extendedTop_ && a.payload_.integer == b.payload_.integer;
    case tgIdent:
        // Pooled texts are unique, so comparing the addresses compares the words.
        return a.payload_.word == b.payload_.word;
    case tgNull:
    case tgFalse:
    case tgTrue:
    case tgNil:
        return true;
    default:
        // Integers, currency, and the bits of dates and doubles.
        return std::memcmp(&a.payload_, &b.payload_, sizeof(std::int64_t)) == 0;
    }
}

}  // namespace formconv
