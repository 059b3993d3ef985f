// What a value of a binary form stream holds, told piece by piece as the
// reader walks it (TReader::VisitValue), and what an object record holds
// (TReader::VisitObject). Every callback does nothing; a visitor derives from
// one of these and hides the callbacks it needs with its own, which the walk,
// a template over the visitor's class, calls directly. A plain TValueVisitor
// skips a value.
#pragma once

#include "ValueTag.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace formconv {

class TValueVisitor {
public:
    // tgInt8, tgInt16, tgInt32, tgInt64.
    void Integer(std::int64_t /*value*/, TValueTag /*tag*/) {}
    // tgExtended, tgSingle, tgDate, tgDouble, and tgCurrency with its stored
    // integer (the amount multiplied by 10000).
    void Float(long double /*value*/, TValueTag /*tag*/) {}
    // tgString, tgLongString: the bytes as stored.
    void String(std::string_view /*bytes*/) {}
    // tgWideString, and tgUtf8String decoded to UTF-16.
    void WideString(std::u16string_view /*units*/, TValueTag /*tag*/) {}
    // tgNull, tgIdent, tgFalse, tgTrue, tgNil: "Null", the identifier,
    // "False", "True", "nil".
    void Identifier(std::string_view /*text*/) {}

    // A list: ListElement before each element, then the element's value.
    void ListBegin() {}
    void ListElement() {}
    void ListEnd() {}

    void SetBegin() {}
    void SetMember(std::string_view /*member*/) {}
    void SetEnd() {}

    // A collection: items, each with its order value when it has one, and
    // the property records of the item, each a name and then its value.
    void CollectionBegin() {}
    void ItemBegin(std::optional<std::int32_t> /*order*/) {}
    void PropertyBegin(std::string_view /*name*/) {}
    void PropertyEnd() {}
    void ItemEnd() {}
    void CollectionEnd() {}

    // A binary block: its byte count (a negative count is an empty block),
    // then the bytes in pieces as the reader holds them.
    void BinaryBegin(std::size_t /*count*/) {}
    void BinaryBytes(const unsigned char* /*bytes*/, std::size_t /*count*/) {}
    void BinaryEnd() {}
};

// What an object record holds: its header, then its property records (each
// a name and a value, as above), then its children, then ObjectEnd.
class TObjectVisitor : public TValueVisitor {
public:
    // The child position is 0 unless the flags hold pfChildPos.
    void ObjectBegin(TPrefixFlags /*flags*/, std::int32_t /*childPosition*/, std::string_view /*className*/,
                             std::string_view /*objectName*/)
    {
    }
    void ObjectEnd() {}
};

}  // namespace formconv
