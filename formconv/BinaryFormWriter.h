// The binary form stream written from the reader's walk: the callbacks of an
// object visitor, each putting its part of the stream through the writer.
// A form tree replays itself into it to become a binary form again.
#pragma once

#include "ValueVisitor.h"
#include "Writer.h"

#include <string>
#include <vector>

namespace formconv {

class TBinaryFormWriter final : public TObjectVisitor {
public:
    // The signature goes before the first object. Fails with EWriteError
    // on a name longer than the stream's 255 bytes (a class name: than
    // MaxClassNameLength) and on a Null in a list, where it would end it.
    explicit TBinaryFormWriter(TWriter& writer) : writer_(writer) {}

    void ObjectBegin(TPrefixFlags flags, std::int32_t childPosition, std::string_view className,
                     std::string_view objectName) override;
    void ObjectEnd() override;
    void Integer(std::int64_t value, TValueTag tag) override;
    void Float(long double value, TValueTag tag) override;
    void String(std::string_view bytes, TValueTag tag) override;
    void WideString(std::u16string_view units, TValueTag tag) override;
    void Identifier(std::string_view text) override;
    void ListBegin() override;
    void ListElement() override;
    void ListEnd() override;
    void SetBegin() override;
    void SetMember(std::string_view member) override;
    void SetEnd() override;
    void CollectionBegin() override;
    void ItemBegin(std::optional<std::int32_t> order) override;
    void PropertyBegin(std::string_view name) override;
    void ItemEnd() override;
    void CollectionEnd() override;
    void BinaryBegin(std::size_t count) override;
    void BinaryBytes(const unsigned char* bytes, std::size_t count) override;

private:
    void PutName(std::string_view name);
    // The end marker after an object's properties, once, before its first
    // child or its end.
    void CloseProperties();

    TWriter& writer_;
    // For each open object, whether its properties are closed.
    std::vector<bool> propertiesClosed_;
    bool signed_ = false;
    // Whether the value being told is an element of a list.
    std::vector<bool> inList_;
};

}  // namespace formconv
