// A property value of a form tree: one value of any kind a binary form
// stream holds, with what the stream needs to get it back byte for byte (an
// integer's width, a string's kind, an extended value's ten bytes).
#pragma once

#include "Name.h"
#include "ValueTag.h"
#include "ValueVisitor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formconv {

class TFormValue;
struct TFormProperty;

// An item of a collection: its order value when it has one, and its
// properties.
struct TFormItem {
    std::optional<std::int32_t> order;
    std::vector<TFormProperty> properties;

    friend bool operator==(const TFormItem&, const TFormItem&);
};

// The value tag says which kind of value it is and so which member of the
// payload holds it.
class TFormValue {
public:
    // Null.
    TFormValue() = default;
    TFormValue(const TFormValue& other);
    TFormValue(TFormValue&& other) noexcept;
    TFormValue& operator=(const TFormValue& other);
    TFormValue& operator=(TFormValue&& other) noexcept;
    ~TFormValue();

    // tgInt8, tgInt16, tgInt32 or tgInt64; the value must fit the tag.
    static TFormValue Integer(std::int64_t value, TValueTag tag);
    // In the smallest of 8, 16 and 32 bits, or tgInt64 beyond them.
    static TFormValue Integer(std::int64_t value);
    // tgExtended, tgSingle, tgDate or tgDouble.
    static TFormValue Float(long double value, TValueTag tag);
    // The amount multiplied by 10000.
    static TFormValue Currency(std::int64_t scaled);
    // tgString or tgLongString: bytes as stored. A tgString holds at most 255.
    static TFormValue String(std::string_view bytes, TValueTag tag);
    // tgWideString or tgUtf8String: UTF-16 units.
    static TFormValue WideString(std::u16string_view units, TValueTag tag);
    // A word as the text form writes it: "False", "True", "Null" and "nil"
    // (in any case) take their own tags, any other word is tgIdent.
    static TFormValue Identifier(std::string_view text);
    static TFormValue Boolean(bool value);
    static TFormValue Nil();
    static TFormValue List(std::vector<TFormValue> elements);
    static TFormValue Set(std::vector<TName> members);
    static TFormValue Collection(std::vector<TFormItem> items);
    static TFormValue Binary(std::string_view bytes);

    TValueTag Tag() const { return tag_; }
    bool IsInteger() const;
    bool IsFloat() const;
    bool IsString() const;
    bool IsWideString() const { return tag_ == tgWideString || tag_ == tgUtf8String; }
    // tgNull, tgIdent, tgFalse, tgTrue and tgNil, all written as words.
    bool IsWord() const;

    // Each asks for a value of its kind.
    std::int64_t AsInteger() const;
    // The value; a currency's amount (its stored integer divided by 10000).
    long double AsFloat() const;
    std::int64_t CurrencyScaled() const;
    // An extended value's ten bytes as stored.
    std::array<unsigned char, 10> ExtendedBytes() const;
    // tgString, tgLongString and tgBinary.
    std::string_view Bytes() const;
    std::u16string_view Units() const;
    // The word of tgNull, tgIdent, tgFalse, tgTrue, tgNil.
    std::string_view Word() const;
    const std::vector<TFormValue>& Elements() const;
    std::vector<TFormValue>& Elements();
    const std::vector<TName>& Members() const;
    std::vector<TName>& Members();
    const std::vector<TFormItem>& Items() const;
    std::vector<TFormItem>& Items();

    // Tells the value to the visitor as the reader's walk tells it.
    void Accept(TValueVisitor& visitor) const;

    // Same kind and same bytes in the stream; floats compare by their bits.
    friend bool operator==(const TFormValue& a, const TFormValue& b);

private:
    explicit TFormValue(TValueTag tag) : tag_(tag) {}
    void Release() noexcept;
    void CopyPayload(const TFormValue& other);

    TValueTag tag_ = tgNull;
    // An extended value's sign and exponent; its significand is the integer.
    std::uint16_t extendedTop_ = 0;
    union Payload {
        std::int64_t integer;  // integers, currency, an extended significand
        double real;           // tgDate, tgDouble
        float single;
        const std::string* word;  // tgIdent, interned
        std::string* bytes;       // tgString, tgLongString, tgBinary
        std::u16string* units;
        std::vector<TFormValue>* elements;
        std::vector<TName>* members;
        std::vector<TFormItem>* items;
    } payload_{};
};

// A property of an object or a collection item: its name as written (a
// dotted name whole) and its value.
struct TFormProperty {
    TName name;
    TFormValue value;

    friend bool operator==(const TFormProperty&, const TFormProperty&) = default;
};

}  // namespace formconv
