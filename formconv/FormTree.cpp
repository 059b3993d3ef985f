#include "FormTree.h"

#include "BinaryFormWriter.h"
#include "BinaryToText.h"
#include "Reader.h"
#include "ResourceHeader.h"
#include "Writer.h"

#include "rtl/DecimalSeparator.h"
#include "rtl/MemoryStream.h"

#include <cassert>
#include <utility>

namespace formconv {
namespace {

constexpr std::size_t BufferSize = 4096;

// The callbacks of the reader's walk, each adding its part to the tree. The
// values being built stand in a stack of frames: an object or a collection
// item takes properties, a list takes elements.
class TTreeBuilder final : public TObjectVisitor {
public:
    TFormObject TakeRoot() { return std::move(root_); }

    void ObjectBegin(TPrefixFlags flags, std::int32_t childPosition, std::string_view className,
                     std::string_view objectName) override
    {
        TFormObject* object = &root_;
        if (!objects_.empty())
            object = &objects_.back()->children.emplace_back();
        object->flags = flags;
        object->childPosition = childPosition;
        object->className = TName(className);
        object->name = objectName;
        objects_.push_back(object);
        frames_.emplace_back(Frame::Properties, &object->properties);
    }
    // The lists of a finished object keep no room to grow: a tree of many
    // small objects would hold a third more.
    void ObjectEnd() override
    {
        objects_.back()->properties.shrink_to_fit();
        objects_.back()->children.shrink_to_fit();
        frames_.pop_back();
        objects_.pop_back();
    }
    void PropertyBegin(std::string_view name) override
    {
        frames_.back().properties->push_back({TName(name), {}});
    }
    void Integer(std::int64_t value, TValueTag tag) override { Add(TFormValue::Integer(value, tag)); }
    void Float(long double value, TValueTag tag) override
    {
        Add(tag == tgCurrency ? TFormValue::Currency(static_cast<std::int64_t>(value)) : TFormValue::Float(value, tag));
    }
    void String(std::string_view bytes, TValueTag tag) override { Add(TFormValue::String(bytes, tag)); }
    void WideString(std::u16string_view units, TValueTag tag) override { Add(TFormValue::WideString(units, tag)); }
    void Identifier(std::string_view text) override { Add(TFormValue::Identifier(text)); }
    void ListBegin() override { frames_.emplace_back(Frame::List); }
    void ListEnd() override { Add(TFormValue::List(PopFrame().elements)); }
    void SetBegin() override { members_.clear(); }
    void SetMember(std::string_view member) override { members_.emplace_back(member); }
    void SetEnd() override { Add(TFormValue::Set(members_)); }
    void CollectionBegin() override { frames_.emplace_back(Frame::Collection); }
    void ItemBegin(std::optional<std::int32_t> order) override
    {
        Frame& frame = frames_.back();
        frame.items.push_back({order, {}});
        frame.properties = &frame.items.back().properties;
    }
    void CollectionEnd() override { Add(TFormValue::Collection(PopFrame().items)); }
    void BinaryBegin(std::size_t) override { binary_.clear(); }
    void BinaryBytes(const unsigned char* bytes, std::size_t count) override
    {
        binary_.append(reinterpret_cast<const char*>(bytes), count);
    }
    void BinaryEnd() override { Add(TFormValue::Binary(binary_)); }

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

    Frame PopFrame()
    {
        Frame frame = std::move(frames_.back());
        frames_.pop_back();
        return frame;
    }
    void Add(TFormValue value)
    {
        Frame& frame = frames_.back();
        if (frame.kind == Frame::List)
            frame.elements.push_back(std::move(value));
        else
            frame.properties->back().value = std::move(value);
    }

    TFormObject root_;
    std::vector<TFormObject*> objects_;
    std::vector<Frame> frames_;
    std::vector<TName> members_;
    std::string binary_;
};

}  // namespace

TFormObject BinaryFormToTree(rtl::TStream& input)
{
    TReader reader(input, BufferSize);
    TTreeBuilder builder;
    WalkNamingPlace(reader, [&] {
        reader.CheckSignature();
        reader.VisitObject(builder);
    });
    return builder.TakeRoot();
}

TFormObject ResourceFormToTree(rtl::TStream& input)
{
    SkipResourceHeader(input);
    return BinaryFormToTree(input);
}

TFormObject TextFormToTree(rtl::TStream& input, const rtl::CodePage& codePage, TFormStyle style)
{
    rtl::TMemoryStream binary;
    TextFormToBinary(input, binary, codePage, style);
    binary.SetPosition(0);
    return BinaryFormToTree(binary);
}

void TreeToBinaryForm(const TFormObject& root, rtl::TBufferedWriter& output)
{
    TWriter writer(output);
    TBinaryFormWriter binary(writer);
    root.Accept(binary);
}

// The header goes first with a data size of 0, which is written over once
// the stream is complete.
void TreeToResourceForm(const TFormObject& root, rtl::TBufferedWriter& output)
{
    output.Write(ResourceHeaderFor(root.className.View(), 0));
    const std::int64_t dataStart = output.Position();
    TreeToBinaryForm(root, output);
    WriteResourceDataSize(output, dataStart);
}

void TreeToResourceForm(const TFormObject& root, rtl::TStream& output)
{
    rtl::TMemoryStream file;
    {
        rtl::TBufferedWriter writer(file, BufferSize);
        TreeToResourceForm(root, writer);
        writer.Flush();
    }
    output.WriteBuffer(file.Memory(), file.Length());
}

void TreeToTextForm(const TFormObject& root, rtl::TBufferedWriter& output, const rtl::CodePage& codePage,
                    TFormStyle style)
{
    assert(output.Size() >= MinTextBuffer);
    const rtl::DecimalSeparatorGuard separator('.');
    TBinaryToText text(output, codePage, style);
    root.Accept(text);
}

}  // namespace formconv
