// What a value of a binary form stream holds, told piece by piece as the
// reader walks it (TReader::VisitValue), and what an object record holds
// (TReader::VisitObject). Every callback does nothing unless overridden, so a
// plain TValueVisitor skips a value.
#pragma once

#include "ValueTag.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace formconv {

class TValueVisitor {
public:
    virtual ~TValueVisitor() = default;

    // tgInt8, tgInt16, tgInt32, tgInt64.
    virtual void Integer(std::int64_t /*value*/, TValueTag /*tag*/) {}
    // tgExtended, tgSingle, tgDate, tgDouble, and tgCurrency with its stored
    // integer (the amount multiplied by 10000).
    virtual void Float(long double /*value*/, TValueTag /*tag*/) {}
    // tgString, tgLongString: the bytes as stored.
    virtual void String(std::string_view /*bytes*/, TValueTag /*tag*/) {}
    // tgWideString, and tgUtf8String decoded to UTF-16.
    virtual void WideString(std::u16string_view /*units*/, TValueTag /*tag*/) {}
    // tgNull, tgIdent, tgFalse, tgTrue, tgNil: "Null", the identifier,
    // "False", "True", "nil".
    virtual void Identifier(std::string_view /*text*/) {}

    // A list: ListElement before each element, then the element's value.
    virtual void ListBegin() {}
    virtual void ListElement() {}
    virtual void ListEnd() {}

    virtual void SetBegin() {}
    virtual void SetMember(std::string_view /*member*/) {}
    virtual void SetEnd() {}

    // A collection: items, each with its order value when it has one, and
    // the property records of the item, each a name and then its value.
    virtual void CollectionBegin() {}
    virtual void ItemBegin(std::optional<std::int32_t> /*order*/) {}
    virtual void PropertyBegin(std::string_view /*name*/) {}
    virtual void PropertyEnd() {}
    virtual void ItemEnd() {}
    virtual void CollectionEnd() {}

    // A binary block: its byte count (a negative count is an empty block),
    // then the bytes in pieces as the reader holds them.
    virtual void BinaryBegin(std::size_t /*count*/) {}
    virtual void BinaryBytes(const unsigned char* /*bytes*/, std::size_t /*count*/) {}
    virtual void BinaryEnd() {}
};

// What an object record holds: its header, then its property records (each
// a name and a value, as above), then its children, then ObjectEnd.
class TObjectVisitor : public TValueVisitor {
public:
    // The child position is 0 unless the flags hold pfChildPos.
    virtual void ObjectBegin(TPrefixFlags /*flags*/, std::int32_t /*childPosition*/, std::string_view /*className*/,
                             std::string_view /*objectName*/)
    {
    }
    virtual void ObjectEnd() {}
};

}  // namespace formconv
