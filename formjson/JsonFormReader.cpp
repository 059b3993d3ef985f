// The JSON form read into an object visitor (the binary form writer, or a
// form tree): the events of the JSON library's reader, each handled by the
// frame it arrives in (the document, an object, its properties or children,
// a list, a value of a named kind, a set, a collection or its item). A frame
// knows where it stands, so an error names its JSON path.
//
// An object is told to the visitor as it is read, in one pass, when its
// header comes before its properties and its properties before its children,
// as tolvexc writes them. Where they come in another order, the object is
// built as a tree and told whole once it ends; a header key that comes after
// the object has been told has the document read again as a tree.
#include "FormJson.h"
#include "HexText.h"
#include "JsonDocument.h"
#include "JsonError.h"
#include "JsonFormat.h"
#include "KindValue.h"
#include "PlainRules.h"

#include "formconv/BinaryFormWriter.h"
#include "formconv/ClassName.h"
#include "formconv/FormTree.h"
#include "formconv/TreeBuilder.h"
#include "formconv/Writer.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"
#include "rtl/Utf8.h"

// Every x86-64 processor has SSE2: the JSON library skips blanks and scans
// strings sixteen bytes at a time.
#define RAPIDJSON_SSE2
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <limits>
#include <optional>
#include <vector>

namespace formjson {
namespace {

using namespace formconv;

struct TFrame {
    enum Kind { Start, Document, Object, Properties, Objects, List, KindValue, SetMembers, Items, Item };
    TFrame(Kind frameKind) : kind(frameKind) {}

    Kind kind;
    // Where the frame stands now: the key of its current member, or the
    // index of its current element.
    std::string key;
    std::size_t index = 0;
    // An object's header as read so far, and whether it has been told.
    TPrefixFlags flags = 0;
    std::int32_t childPosition = 0;
    TName className;
    std::string name;
    bool told = false;
    // A collection item's properties; an object's are told as they come.
    std::vector<TFormProperty>* properties = nullptr;
    std::vector<TFormValue> elements;
    std::vector<TName> members;
    std::vector<TFormItem> items;
    // A value of a named kind: the kind, what it holds, the bytes beside it.
    std::string kindName;
    std::optional<TScalar::Kind> payloadKind;
    std::string payloadText;
    bool payloadBoolean = false;
    std::optional<std::string> bytes;
    std::optional<TFormValue> built;
    bool seen[4] = {};

    TScalar Payload() const { return {*payloadKind, payloadText, payloadBoolean}; }
};

bool IsSimpleKey(std::string_view key)
{
    if (key.empty() || (key[0] >= '0' && key[0] <= '9'))
        return false;
    for (char c : key)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

bool IsValidUtf8(std::string_view text)
{
    return rtl::IsAscii(text) || rtl::IsUtf8(text);
}

// A header key that comes after its object was told.
struct TLateHeader {};

class TFormHandler {
public:
    // A sink takes the form as it is read; without one, the form is kept as
    // a tree.
    TFormHandler(const TJsonSettings& defaults, TObjectVisitor* sink) : settings_(defaults), sink_(sink)
    {
        frames_.emplace_back(TFrame::Start);
    }

    const TJsonSettings& Settings() const
    {
        if (!hasForm_)
            Fail("the document has no \"form\"", false);
        return settings_;
    }
    TFormObject TakeTree() { return std::move(*tree_); }

    // At the value being read, or, for what the whole of the innermost
    // object or array lacks, at that object or array.
    [[noreturn]] void Fail(const std::string& message, bool atValue = true) const
    {
        throw EJsonError(Path(atValue) + ": " + message);
    }
    std::string ValuePath() const { return Path(true); }

    // The events of the JSON reader; true goes on.
    bool Null() { return Scalar({TScalar::Null, {}}); }
    bool Bool(bool value) { return Scalar({TScalar::Boolean, {}, value}); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) { return Scalar({TScalar::Number, {text, length}}); }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        const std::string_view value(text, length);
        if (!IsValidUtf8(value))
            Fail("the string is not valid UTF-8");
        return Scalar({TScalar::String, value});
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        frames_.back().key.assign(text, length);
        if (!IsValidUtf8(frames_.back().key))
            Fail("the key is not valid UTF-8");
        if (frames_.back().kind == TFrame::Properties)
            AddProperty();
        return true;
    }
    bool StartObject();
    bool EndObject(rapidjson::SizeType);
    bool StartArray();
    bool EndArray(rapidjson::SizeType);
    // Numbers come as text (kParseNumbersAsStringsFlag).
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(std::int64_t) { return false; }
    bool Uint64(std::uint64_t) { return false; }
    bool Double(double) { return false; }

private:
    std::string Path(bool atValue) const;
    bool Scalar(const TScalar& scalar);
    void DocumentMember(const TScalar& scalar);
    void ObjectMember(const TScalar& scalar);
    void KindMember(const TScalar& scalar);
    void ItemMember(const TScalar& scalar);
    // A finished value, into the frame that waits for it.
    void Deliver(TFormValue value);
    void AddProperty();
    void TellObject(TFrame& frame, bool atChildren);
    void EndObjectFrame(TFrame& frame);
    // The visitor that takes what is read now.
    TObjectVisitor& Out() { return deferred_ ? *deferred_ : *sink_; }
    TFormValue PlainValue(const TScalar& scalar);
    TFormValue ValueOfKind(TFrame& frame);
    void Push(TFrame::Kind kind);
    void Pop();
    TFrame& Top() { return frames_.back(); }
    bool FirstTime(int member)
    {
        if (Top().seen[member])
            Fail("the key comes twice");
        Top().seen[member] = true;
        return true;
    }

    TJsonSettings settings_;
    TObjectVisitor* sink_;
    std::optional<TPlainRules> rules_;
    std::vector<TFrame> frames_;
    // The object being built as a tree, and its frame.
    std::optional<TTreeBuilder> deferred_;
    std::size_t deferredFrame_ = 0;
    std::optional<TFormObject> tree_;
    bool hasForm_ = false;
    int depth_ = 0;
};

std::string TFormHandler::Path(bool atValue) const
{
    std::string path;
    for (const TFrame& frame : frames_) {
        if (!atValue && &frame == &frames_.back())
            break;
        switch (frame.kind) {
        case TFrame::Objects:
        case TFrame::List:
        case TFrame::SetMembers:
        case TFrame::Items:
            path += "[" + std::to_string(frame.index) + "]";
            break;
        default:
            if (frame.key.empty())
                break;
            path += IsSimpleKey(frame.key) ? "." + frame.key : "[\"" + frame.key + "\"]";
        }
    }
    return path.empty() ? "." : path;
}

void TFormHandler::Push(TFrame::Kind kind)
{
    if (kind == TFrame::Object || kind == TFrame::List || kind == TFrame::Items) {
        if (depth_ == MaxNestingDepth)
            Fail("nested deeper than " + std::to_string(MaxNestingDepth) + " levels");
        ++depth_;
    }
    frames_.emplace_back(kind);
}

void TFormHandler::Pop()
{
    const TFrame::Kind kind = Top().kind;
    if (kind == TFrame::Object || kind == TFrame::List || kind == TFrame::Items)
        --depth_;
    frames_.pop_back();
}

void TFormHandler::AddProperty()
{
    TFrame& frame = Top();
    if (frame.key.empty())
        Fail("a property needs a name");
    if (frame.key.size() > 255)
        Fail("the name is longer than the 255 bytes a binary form holds");
    if (frame.properties)
        frame.properties->push_back({TName(frame.key), {}});
}

// An object is told at its properties, its children or its end, whichever
// comes first. It is built as a tree where it cannot be told in one pass yet:
// its class is still unknown, or its children come before its properties (a
// document written with sorted keys); and always where no sink takes the form.
void TFormHandler::TellObject(TFrame& frame, bool atChildren)
{
    if (frame.told)
        return;
    frame.told = true;
    if (!deferred_ && (!sink_ || frame.className.Empty() || (atChildren && !frame.seen[2]))) {
        deferred_.emplace();
        deferredFrame_ = frames_.size() - 1;
    }
    Out().ObjectBegin(frame.flags, frame.childPosition, frame.className.View(), frame.name);
}

// An object built as a tree takes its header as it stands at the end; the
// object that began the tree is then told whole.
void TFormHandler::EndObjectFrame(TFrame& frame)
{
    if (frame.className.Empty())
        Fail("an object needs a \"class\"", false);
    TellObject(frame, false);
    if (deferred_) {
        TFormObject& object = deferred_->CurrentObject();
        object.flags = frame.flags;
        object.childPosition = frame.childPosition;
        object.className = frame.className;
        object.name = std::move(frame.name);
    }
    Out().ObjectEnd();
    if (!deferred_ || deferredFrame_ != frames_.size() - 1)
        return;
    TFormObject object = deferred_->TakeRoot();
    deferred_.reset();
    if (sink_)
        object.Accept(*sink_);
    else
        tree_ = std::move(object);
}

void TFormHandler::Deliver(TFormValue value)
{
    TFrame& frame = Top();
    switch (frame.kind) {
    case TFrame::Properties:
        if (frame.properties) {
            frame.properties->back().value = std::move(value);
        } else {
            Out().PropertyBegin(frame.key);
            value.Accept(Out());
            Out().PropertyEnd();
        }
        break;
    case TFrame::List:
        if (value.Tag() == tgNull)
            Fail("Null cannot stand in a list: it would end it");
        frame.elements.push_back(std::move(value));
        ++frame.index;
        break;
    default:
        Fail("a value cannot stand here");
    }
}

bool TFormHandler::Scalar(const TScalar& scalar)
{
    switch (Top().kind) {
    case TFrame::Start:
        Fail("a form document is a JSON object");
    case TFrame::Document:
        DocumentMember(scalar);
        break;
    case TFrame::Object:
        ObjectMember(scalar);
        break;
    case TFrame::Properties:
    case TFrame::List:
        Deliver(PlainValue(scalar));
        break;
    case TFrame::KindValue:
        KindMember(scalar);
        break;
    case TFrame::SetMembers:
        Top().members.emplace_back(NameOf(scalar));
        ++Top().index;
        break;
    case TFrame::Item:
        ItemMember(scalar);
        break;
    case TFrame::Objects:
        Fail("an object of the form is expected");
    case TFrame::Items:
        Fail("an item ({\"properties\": {...}}) is expected");
    }
    return true;
}

void TFormHandler::DocumentMember(const TScalar& scalar)
{
    const std::string& key = Top().key;
    if (hasForm_ && (key == key::Style || key == key::CodePage))
        Fail("\"style\" and \"codepage\" must come before \"form\"");
    if (key == key::Format) {
        Top().seen[0] = true;
        if (scalar.kind != TScalar::String || scalar.text != FormatName)
            Fail("this is no form document: \"format\" must be \"" + std::string(FormatName) + "\"");
    } else if (key == key::Version) {
        const std::int64_t version = IntegerOf(scalar, 1, std::numeric_limits<std::int32_t>::max());
        if (version > FormatVersion)
            Fail("version " + std::to_string(version) + " is newer than this program reads (" +
                 std::to_string(FormatVersion) + ")");
    } else if (key == key::Style) {
        if (scalar.kind != TScalar::String || (scalar.text != ClassicStyle && scalar.text != UnicodeStyle))
            Fail("the style is \"classic\" or \"unicode\"");
        settings_.style = scalar.text == UnicodeStyle ? TFormStyle::Unicode : TFormStyle::Classic;
    } else if (key == key::CodePage) {
        const std::int64_t number = IntegerOf(scalar, 0, 65535);
        try {
            settings_.codePage = rtl::CodePage::FromNumber(static_cast<unsigned>(number));
        } catch (const rtl::Exception& e) {
            Fail(e.Message());
        }
    } else {
        Fail(key == key::Form ? "the form is an object" : "unknown key");
    }
}

void TFormHandler::ObjectMember(const TScalar& scalar)
{
    TFrame& object = Top();
    const std::string& key = object.key;
    auto flag = [&](TPrefixFlags bit) {
        if (scalar.kind != TScalar::Boolean)
            Fail("true or false is expected");
        object.flags = static_cast<TPrefixFlags>(scalar.boolean ? object.flags | bit : object.flags & ~bit);
    };
    if (key == key::Class && FirstTime(0)) {
        object.className = TName(NameOf(scalar));
        if (object.className.View().size() > MaxClassNameLength)
            Fail("a class name holds at most " + std::to_string(MaxClassNameLength) + " bytes");
    } else if (key == key::Name && FirstTime(1)) {
        object.name = NameOf(scalar, true);
    } else if (key == key::Inherited) {
        flag(pfInherited);
    } else if (key == key::Inline) {
        flag(pfInline);
    } else if (key == key::Position) {
        object.childPosition = static_cast<std::int32_t>(
            IntegerOf(scalar, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        object.flags |= pfChildPos;
    } else if (key == key::OtherFlags) {
        object.flags |= static_cast<TPrefixFlags>(IntegerOf(scalar, 0, 15) & ~(pfInherited | pfInline | pfChildPos));
    } else if (key == key::Properties || key == key::Objects) {
        Fail(key == key::Properties ? "the properties are an object" : "the objects are an array");
    } else {
        Fail("unknown key");
    }
    if (object.told && !deferred_)
        throw TLateHeader();
}

void TFormHandler::ItemMember(const TScalar& scalar)
{
    TFormItem& item = Top().items.back();
    if (Top().key == key::Order)
        item.order = static_cast<std::int32_t>(
            IntegerOf(scalar, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    else
        Fail(Top().key == key::Properties ? "the properties are an object" : "unknown key");
}

void TFormHandler::KindMember(const TScalar& scalar)
{
    TFrame& frame = Top();
    if (frame.key == key::Bytes) {
        if (scalar.kind != TScalar::String)
            Fail("the bytes are a string of hexadecimal digits");
        frame.bytes = HexBytes(scalar.text);
        if (!frame.bytes)
            Fail("the bytes are a string of hexadecimal digits");
        return;
    }
    if (!frame.kindName.empty())
        Fail("a value names one kind");
    frame.kindName = frame.key;
    frame.payloadKind = scalar.kind;
    frame.payloadText = scalar.text;
    frame.payloadBoolean = scalar.boolean;
}

bool TFormHandler::StartObject()
{
    TFrame& frame = Top();
    switch (frame.kind) {
    case TFrame::Start:
        Push(TFrame::Document);
        break;
    case TFrame::Document:
        if (frame.key != key::Form || hasForm_)
            Fail(frame.key == key::Form ? "the key comes twice" : "unknown key");
        if (!frame.seen[0])
            Fail("this is no form document: \"format\": \"" + std::string(FormatName) + "\" must come first");
        hasForm_ = true;
        rules_.emplace(settings_.codePage, settings_.style);
        Push(TFrame::Object);
        break;
    case TFrame::Object:
        if (frame.key != key::Properties)
            Fail(frame.key == key::Objects ? "the objects are an array" : "unknown key");
        FirstTime(2);
        TellObject(frame, false);
        Push(TFrame::Properties);
        break;
    case TFrame::Objects:
        Push(TFrame::Object);
        break;
    case TFrame::Properties:
    case TFrame::List:
        Push(TFrame::KindValue);
        break;
    case TFrame::Items:
        Push(TFrame::Item);
        Top().items.emplace_back();
        break;
    case TFrame::Item: {
        if (frame.key != key::Properties)
            Fail("unknown key");
        std::vector<TFormProperty>* properties = &frame.items.back().properties;
        Push(TFrame::Properties);
        Top().properties = properties;
        break;
    }
    default:
        Fail("an object cannot stand here");
    }
    return true;
}

bool TFormHandler::EndObject(rapidjson::SizeType)
{
    TFrame& frame = Top();
    switch (frame.kind) {
    case TFrame::Object:
        EndObjectFrame(frame);
        Pop();
        if (Top().kind == TFrame::Objects)
            ++Top().index;
        break;
    case TFrame::Properties:
    case TFrame::Document:
        Pop();
        break;
    case TFrame::KindValue: {
        TFormValue value = ValueOfKind(frame);
        Pop();
        Deliver(std::move(value));
        break;
    }
    case TFrame::Item: {
        TFormItem item = std::move(frame.items.back());
        Pop();
        Top().items.push_back(std::move(item));
        ++Top().index;
        break;
    }
    default:
        break;
    }
    return true;
}

bool TFormHandler::StartArray()
{
    TFrame& frame = Top();
    switch (frame.kind) {
    case TFrame::Object: {
        if (frame.key != key::Objects)
            Fail(frame.key == key::Properties ? "the properties are an object" : "unknown key");
        FirstTime(3);
        TellObject(frame, true);
        Push(TFrame::Objects);
        break;
    }
    case TFrame::Properties:
    case TFrame::List:
        Push(TFrame::List);
        break;
    case TFrame::KindValue:
        if (!frame.kindName.empty())
            Fail("a value names one kind");
        frame.kindName = frame.key;
        if (frame.kindName == kind::Set)
            Push(TFrame::SetMembers);
        else if (frame.kindName == kind::Collection)
            Push(TFrame::Items);
        else
            Fail("only a set or a collection holds an array");
        break;
    default:
        Fail(frame.kind == TFrame::Start ? "a form document is a JSON object" : "an array cannot stand here");
    }
    return true;
}

bool TFormHandler::EndArray(rapidjson::SizeType)
{
    TFrame& frame = Top();
    switch (frame.kind) {
    case TFrame::List: {
        std::vector<TFormValue> elements = std::move(frame.elements);
        Pop();
        Deliver(TFormValue::List(std::move(elements)));
        break;
    }
    case TFrame::SetMembers: {
        std::vector<TName> members = std::move(frame.members);
        Pop();
        Top().built = TFormValue::Set(std::move(members));
        break;
    }
    case TFrame::Items: {
        std::vector<TFormItem> items = std::move(frame.items);
        Pop();
        Top().built = TFormValue::Collection(std::move(items));
        break;
    }
    default:
        Pop();
    }
    return true;
}

TFormValue TFormHandler::PlainValue(const TScalar& scalar)
{
    switch (scalar.kind) {
    case TScalar::Null:
        return TFormValue::Nil();
    case TScalar::Boolean:
        return TFormValue::Boolean(scalar.boolean);
    case TScalar::Number:
        try {
            return rules_->Number(scalar.text);
        } catch (const rtl::Exception& e) {
            Fail(e.Message());
        }
    default:
        return rules_->String(scalar.text);
    }
}

// The frame's kind, payload and bytes; a set or a collection is built by
// then. Its path names the kind.
TFormValue TFormHandler::ValueOfKind(TFrame& frame)
{
    if (frame.kindName.empty())
        Fail("the value names no kind");
    frame.key = frame.kindName;
    if (frame.built) {
        if (frame.bytes)
            Fail("a value of kind " + frame.kindName + " takes no bytes");
        return std::move(*frame.built);
    }
    return KindValue(frame.kindName, frame.Payload(), frame.bytes, *rules_);
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t WriterBuffer = 64 * 1024;

std::string_view WithoutByteOrderMark(std::string_view json)
{
    return json.starts_with(ByteOrderMark) ? json.substr(ByteOrderMark.size()) : json;
}

// Reads the document into the handler. The library reads from the text and
// leaves it as it is, so that it can be read again; strings and names are
// checked as UTF-8 by the handler.
void Read(const TJsonDocument& document, TFormHandler& handler)
{
    const rtl::DecimalSeparatorGuard separator('.');
    const std::string_view text = document.Text();
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw EJsonError("at byte " + std::to_string(nul) + ": a JSON document holds no NUL byte");
    const std::size_t start = text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
    rapidjson::StringStream input(document.Terminated() + start);
    rapidjson::Reader reader;
    constexpr unsigned Flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::ParseResult result;
    try {
        result = reader.Parse<Flags>(input, handler);
    } catch (const TValueFault& fault) {
        throw EJsonError(handler.ValuePath() + ": " + fault.what());
    }
    if (result.IsError())
        throw EJsonError("at byte " + std::to_string(result.Offset()) + ": " +
                         rapidjson::GetParseError_En(result.Code()));
}

TJsonForm ReadTree(const TJsonDocument& document, const TJsonSettings& defaults)
{
    TFormHandler handler(defaults, nullptr);
    Read(document, handler);
    const TJsonSettings settings = handler.Settings();
    return {handler.TakeTree(), settings};
}

}  // namespace

TJsonForm JsonToTree(std::string_view json, const TJsonSettings& defaults)
{
    return ReadTree(TJsonDocument(json), defaults);
}

// In one pass where the document allows it; else the part written is taken
// back and the document is read again as a tree.
TJsonSettings JsonToBinaryForm(const TJsonDocument& json, const TJsonSettings& defaults, rtl::TMemoryStream& output)
{
    const std::int64_t start = output.Position();
    try {
        rtl::TBufferedWriter buffer(output, WriterBuffer);
        formconv::TWriter writer(buffer);
        formconv::TBinaryFormWriter binary(writer);
        TFormHandler handler(defaults, &binary);
        Read(json, handler);
        const TJsonSettings settings = handler.Settings();
        buffer.Flush();
        return settings;
    } catch (const TLateHeader&) {
    }
    output.SetSize(static_cast<std::size_t>(start));
    output.SetPosition(start);
    const TJsonForm form = ReadTree(json, defaults);
    rtl::TBufferedWriter buffer(output, WriterBuffer);
    formconv::TreeToBinaryForm(form.root, buffer);
    buffer.Flush();
    return form.settings;
}

bool LooksLikeJson(std::string_view firstBytes)
{
    firstBytes = WithoutByteOrderMark(firstBytes);
    const std::size_t start = firstBytes.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && firstBytes[start] == '{';
}

}  // namespace formjson
