// The JSON form read into a form tree: the events of the JSON library's
// reader, each handled by the frame it arrives in (the document, an object,
// its properties or children, a list, a value of a named kind, a set, a
// collection or its item). A frame knows where it stands, so an error names
// its JSON path.
#include "FormJson.h"
#include "HexText.h"
#include "JsonError.h"
#include "JsonFormat.h"
#include "KindValue.h"
#include "PlainRules.h"

#include "formconv/ClassName.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/Exception.h"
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
    TFormObject* object = nullptr;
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

class TFormHandler {
public:
    explicit TFormHandler(const TJsonSettings& defaults) : settings_(defaults)
    {
        frames_.emplace_back(TFrame::Start);
    }

    TJsonForm TakeForm()
    {
        if (!hasForm_)
            Fail("the document has no \"form\"", false);
        return {std::move(root_), settings_};
    }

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
    std::optional<TPlainRules> rules_;
    std::vector<TFrame> frames_;
    TFormObject root_;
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
    frame.properties->push_back({TName(frame.key), {}});
}

void TFormHandler::Deliver(TFormValue value)
{
    TFrame& frame = Top();
    switch (frame.kind) {
    case TFrame::Properties:
        frame.properties->back().value = std::move(value);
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
    TFrame& frame = Top();
    TFormObject& object = *frame.object;
    const std::string& key = frame.key;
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
        Top().object = &root_;
        break;
    case TFrame::Object:
        if (frame.key != key::Properties)
            Fail(frame.key == key::Objects ? "the objects are an array" : "unknown key");
        FirstTime(2);
        {
            std::vector<TFormProperty>* properties = &frame.object->properties;
            Push(TFrame::Properties);
            Top().properties = properties;
        }
        break;
    case TFrame::Objects: {
        TFormObject* object = &frame.object->children.emplace_back();
        Push(TFrame::Object);
        Top().object = object;
        break;
    }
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
        if (frame.object->className.Empty())
            Fail("an object needs a \"class\"", false);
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
        TFormObject* object = frame.object;
        Push(TFrame::Objects);
        Top().object = object;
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

std::string_view WithoutByteOrderMark(std::string_view json)
{
    return json.starts_with("\xEF\xBB\xBF") ? json.substr(3) : json;
}

}  // namespace

// The document is read from a copy that ends in NUL bytes, in place: its
// strings are unescaped where they stand, and the library's sixteen-byte
// reads stay inside the copy. Strings and names are checked as UTF-8 by the
// handler.
TJsonForm JsonToTree(std::string_view json, const TJsonSettings& defaults)
{
    const rtl::DecimalSeparatorGuard separator('.');
    json = WithoutByteOrderMark(json);
    if (json.find('\0') != std::string_view::npos)
        throw EJsonError("at byte " + std::to_string(json.find('\0')) + ": a JSON document holds no NUL byte");
    std::string copy(json);
    copy.append(16, '\0');
    TFormHandler handler(defaults);
    rapidjson::InsituStringStream input(copy.data());
    rapidjson::Reader reader;
    constexpr unsigned Flags =
        rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::ParseResult result;
    try {
        result = reader.Parse<Flags>(input, handler);
    } catch (const TValueFault& fault) {
        throw EJsonError(handler.ValuePath() + ": " + fault.what());
    }
    if (result.IsError())
        throw EJsonError("at byte " + std::to_string(result.Offset()) + ": " +
                         rapidjson::GetParseError_En(result.Code()));
    return handler.TakeForm();
}

bool LooksLikeJson(std::string_view firstBytes)
{
    firstBytes = WithoutByteOrderMark(firstBytes);
    const std::size_t start = firstBytes.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && firstBytes[start] == '{';
}

}  // namespace formjson
