/*
 * Builds a form tree from a visitor's callbacks, keeping one stack of open objects and one of open
 * frames. An object, a list or a collection pushes a frame when it begins and pops it when it
 * ends, while sets and binary blocks gather in a buffer. Each finished value goes through Add into
 * the frame then on top, so a nested list lands in the list or property around it. Begins and ends
 * must therefore pair up.
 */
#include "TreeBuilder.h"

#include <utility>

namespace formconv {

void TTreeBuilder::ObjectBegin(TPrefixFlags flags, std::int32_t childPosition, std::string_view className,
                               std::string_view objectName)
{
    TFormObject* object = &root_;
    // Growing the parent's children may move the earlier siblings, but those have ended; the
    // stacked pointers lead only to open ancestors and stay valid.
    if (!objects_.empty())
        object = &objects_.back()->children.emplace_back();
    object->flags = flags;
    object->childPosition = childPosition;
    object->className = TName(className);
    object->name = objectName;
    objects_.push_back(object);
    frames_.emplace_back(Frame::Properties, &object->properties);
}

// The lists of a finished object keep no room to grow: a tree of many small
// objects would hold a third more.
void TTreeBuilder::ObjectEnd()
{
    objects_.back()->properties.shrink_to_fit();
    objects_.back()->children.shrink_to_fit();
    frames_.pop_back();
    objects_.pop_back();
}

void TTreeBuilder::PropertyBegin(std::string_view name)
{
    frames_.back().properties->push_back({TName(name), {}});
}

void TTreeBuilder::Integer(std::int64_t value, TValueTag tag)
{
    Add(TFormValue::Integer(value, tag));
}

void TTreeBuilder::Float(long double value, TValueTag tag)
{
    // A currency value arrives as its stored integer, so the cast only changes the type: 12.5
    // comes as 125000.
    Add(tag == tgCurrency ? TFormValue::Currency(static_cast<std::int64_t>(value)) : TFormValue::Float(value, tag));
}

void TTreeBuilder::String(std::string_view bytes, TValueTag tag)
{
    Add(TFormValue::String(bytes, tag));
}

void TTreeBuilder::WideString(std::u16string_view units, TValueTag tag)
{
    Add(TFormValue::WideString(units, tag));
}

void TTreeBuilder::Identifier(std::string_view text)
{
    Add(TFormValue::Identifier(text));
}

void TTreeBuilder::ListBegin()
{
    frames_.emplace_back(Frame::List);
}

void TTreeBuilder::ListEnd()
{
    Add(TFormValue::List(PopFrame().elements));
}

void TTreeBuilder::SetBegin()
{
    members_.clear();
}

void TTreeBuilder::SetMember(std::string_view member)
{
    members_.emplace_back(member);
}

void TTreeBuilder::SetEnd()
{
    Add(TFormValue::Set(members_));
}

void TTreeBuilder::CollectionBegin()
{
    frames_.emplace_back(Frame::Collection);
}

void TTreeBuilder::ItemBegin(std::optional<std::int32_t> order)
{
    Frame& frame = frames_.back();
    frame.items.push_back({order, {}});
    // The push may have moved the earlier items, so the pointer is set again for each item.
    frame.properties = &frame.items.back().properties;
}

void TTreeBuilder::CollectionEnd()
{
    Add(TFormValue::Collection(PopFrame().items));
}

void TTreeBuilder::BinaryBegin(std::size_t)
{
    binary_.clear();
}

void TTreeBuilder::BinaryBytes(const unsigned char* bytes, std::size_t count)
{
    binary_.append(reinterpret_cast<const char*>(bytes), count);
}

void TTreeBuilder::BinaryEnd()
{
    Add(TFormValue::Binary(binary_));
}

TTreeBuilder::Frame TTreeBuilder::PopFrame()
{
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    return frame;
}

void TTreeBuilder::Add(TFormValue value)
{
    // Outside a list the value fills the property that PropertyBegin pushed last, so a property
    // must have been begun.
    Frame& frame = frames_.back();
    if (frame.kind == Frame::List)
        frame.elements.push_back(std::move(value));
    else
        frame.properties->back().value = std::move(value);
}

}  // namespace formconv
