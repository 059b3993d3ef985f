// A form tree built from the callbacks of an object visitor: the reader's
// walk over a binary form stream, or anything else that tells a form as the
// walk does. The values being built stand in a stack of frames: an object or
// a collection item takes properties, a list takes elements.
#pragma once

#include "FormObject.h"
#include "ValueVisitor.h"

#include <string>
#include <vector>

namespace formconv {

class TTreeBuilder final : public TObjectVisitor {
public:
    // The root object, once the walk has ended it.
    TFormObject TakeRoot() { return std::move(root_); }
    // The innermost object begun and not yet ended, whose header a caller
    // that learns it late may still set.
    TFormObject& CurrentObject() { return *objects_.back(); }

    void ObjectBegin(TPrefixFlags flags, std::int32_t childPosition, std::string_view className,
                     std::string_view objectName) override;
    void ObjectEnd() override;
    void PropertyBegin(std::string_view name) override;
    void Integer(std::int64_t value, TValueTag tag) override;
    void Float(long double value, TValueTag tag) override;
    void String(std::string_view bytes, TValueTag tag) override;
    void WideString(std::u16string_view units, TValueTag tag) override;
    void Identifier(std::string_view text) override;
    void ListBegin() override;
    void ListEnd() override;
    void SetBegin() override;
    void SetMember(std::string_view member) override;
    void SetEnd() override;
    void CollectionBegin() override;
    void ItemBegin(std::optional<std::int32_t> order) override;
    void CollectionEnd() override;
    void BinaryBegin(std::size_t count) override;
    void BinaryBytes(const unsigned char* bytes, std::size_t count) override;
    void BinaryEnd() override;

private:
    struct Frame {
        enum Kind { Properties, List, Collection };
        explicit Frame(Kind frameKind, std::vector<TFormProperty>* objectProperties = nullptr)
            : kind(frameKind), properties(objectProperties)
        {
        }

        Kind kind;
        // Of an object or the current item of a collection.
        std::vector<TFormProperty>* properties = nullptr;
        std::vector<TFormValue> elements;
        std::vector<TFormItem> items;
    };

    Frame PopFrame();
    void Add(TFormValue value);

    TFormObject root_;
    std::vector<TFormObject*> objects_;
    std::vector<Frame> frames_;
    std::vector<TName> members_;
    std::string binary_;
};

}  // namespace formconv
