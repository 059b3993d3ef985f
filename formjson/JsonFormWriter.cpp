// The JSON form written from the reader's walk over a binary form, or from
// a tree's replay of it: each value as soon as it is told, plainly where the
// plain rules read it back as it is, else as a one-line object of its kind.
#include "FormJson.h"
#include "HexText.h"
#include "JsonError.h"
#include "JsonFormat.h"
#include "NumberText.h"
#include "PlainRules.h"

#include "formconv/FormTree.h"
#include "formconv/NumberRules.h"
#include "formconv/Reader.h"
#include "formconv/ResourceHeader.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/FloatText.h"
#include "rtl/Utf8.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace formjson {
namespace {

using namespace formconv;

constexpr std::size_t BufferSize = 4096;

// The document goes through the caller's buffered writer.
class TJsonOutput {
public:
    using Ch = char;
    explicit TJsonOutput(rtl::TBufferedWriter& out) : out_(out) {}
    void Put(char c) { out_.Write(c); }
    void Flush() {}

private:
    rtl::TBufferedWriter& out_;
};

using TCompactWriter = rapidjson::Writer<rapidjson::StringBuffer>;

bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Names go into the JSON as the UTF-8 text they are.
void RequireUtf8Name(std::string_view name)
{
    if (!IsAscii(name) && !rtl::Utf8ToUtf16(name))
        throw EJsonError("the name '" + std::string(name) + "' is not UTF-8 text, which JSON needs");
}

TValueTag SmallestTag(std::int64_t value)
{
    if (value >= -128 && value <= 127)
        return tgInt8;
    if (value >= -32768 && value <= 32767)
        return tgInt16;
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()
               ? tgInt32
               : tgInt64;
}

std::string_view IntegerKind(TValueTag tag)
{
    switch (tag) {
    case tgInt8:
        return kind::Int8;
    case tgInt16:
        return kind::Int16;
    case tgInt32:
        return kind::Int32;
    default:
        return kind::Int64;
    }
}

std::string_view FloatKind(TValueTag tag)
{
    switch (tag) {
    case tgSingle:
        return kind::Single;
    case tgDate:
        return kind::Date;
    case tgDouble:
        return kind::Double;
    default:
        return kind::Extended;
    }
}

// A float's value read back from its text as the text form reads it.
TFormValue FloatOfText(const std::string& text, TValueTag tag)
{
    const std::optional<long double> value = rtl::TextToFloat(text);
    if (!value)
        return TFormValue::Float(std::numeric_limits<long double>::quiet_NaN(), tag);
    switch (tag) {
    case tgSingle:
        return TFormValue::Float(Narrowed<float>(*value, text), tag);
    case tgDate:
    case tgDouble:
        return TFormValue::Float(Narrowed<double>(*value, text), tag);
    default:
        return TFormValue::Float(*value, tag);
    }
}

class TJsonFormWriter final : public TObjectVisitor {
public:
    TJsonFormWriter(rtl::TBufferedWriter& output, const TPlainRules& rules)
        : output_(output), json_(jsonOutput_), rules_(rules)
    {
        json_.SetIndent(' ', 2);
        json_.StartObject();
        Key(key::Format);
        Text(FormatName);
        Key(key::Version);
        json_.Int(FormatVersion);
        Key(key::Style);
        Text(HasUnicodeStrings(rules.Style()) ? UnicodeStyle : ClassicStyle);
        Key(key::CodePage);
        json_.Uint(rules.CodePage().Number());
        Key(key::Form);
    }

    void Finish()
    {
        json_.EndObject();
        output_.Write('\n');
    }

    void ObjectBegin(TPrefixFlags flags, std::int32_t childPosition, std::string_view className,
                     std::string_view objectName) override
    {
        OpenChildren();
        RequireUtf8Name(className);
        RequireUtf8Name(objectName);
        json_.StartObject();
        Key(key::Class);
        Text(className);
        Key(key::Name);
        Text(objectName);
        if (flags & pfInherited)
            Key(key::Inherited), json_.Bool(true);
        if (flags & pfInline)
            Key(key::Inline), json_.Bool(true);
        if (flags & pfChildPos)
            Key(key::Position), json_.Int(childPosition);
        if (const int other = flags & ~(pfInherited | pfInline | pfChildPos))
            Key(key::OtherFlags), json_.Int(other);
        Key(key::Properties);
        json_.StartObject();
        childrenOpen_.push_back(false);
    }

    void ObjectEnd() override
    {
        OpenChildren();
        childrenOpen_.pop_back();
        json_.EndArray();
        json_.EndObject();
    }

    void PropertyBegin(std::string_view name) override
    {
        RequireUtf8Name(name);
        Key(name);
    }

    void Integer(std::int64_t value, TValueTag tag) override
    {
        const TValueTag plain = SmallestTag(value);
        if (tag == plain && (plain != tgInt64 || HasUnicodeStrings(rules_.Style())))
            json_.Int64(value);
        else
            Compact([&](TCompactWriter& w) { KindKey(w, IntegerKind(tag)), w.Int64(value); });
    }

    void Float(long double value, TValueTag tag) override
    {
        if (tag == tgCurrency) {
            const std::string amount = CurrencyText(static_cast<std::int64_t>(value));
            Compact([&](TCompactWriter& w) { KindKey(w, kind::Currency), Number(w, amount); });
            return;
        }
        const TFormValue original = TFormValue::Float(value, tag);
        const std::string text = FloatText(value);
        const bool exact = IsJsonNumber(text) && FloatOfText(text, tag) == original;
        if (exact && tag == tgExtended) {
            json_.RawValue(text.data(), text.size(), rapidjson::kNumberType);
            return;
        }
        Compact([&](TCompactWriter& w) {
            KindKey(w, FloatKind(tag));
            if (IsJsonNumber(text))
                Number(w, text);
            else
                w.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
            if (!exact)
                BytesKey(w, FloatBytes(original));
        });
    }

    void String(std::string_view bytes, TValueTag tag) override
    {
        const bool natural = tag == (bytes.size() < 256 ? tgString : tgLongString);
        if (natural && IsAscii(bytes)) {
            Text(bytes);
            return;
        }
        const std::optional<std::string> text = rules_.NarrowText(bytes);
        const TFormValue original = TFormValue::String(bytes, tag);
        if (text && rules_.String(*text) == original) {
            Text(*text);
            return;
        }
        const bool encodes = text && rules_.CodePage().FromUtf16(*rtl::Utf8ToUtf16(*text)) == bytes;
        Compact([&](TCompactWriter& w) {
            KindKey(w, tag == tgString ? kind::String : kind::LongString);
            CompactText(w, text ? *text : rules_.NarrowTextLossy(bytes));
            if (!encodes)
                BytesKey(w, bytes);
        });
    }

    void WideString(std::u16string_view units, TValueTag tag) override
    {
        const std::optional<std::string> text = rtl::Utf16ToUtf8(units);
        if (text && rules_.String(*text) == TFormValue::WideString(units, tag)) {
            Text(*text);
            return;
        }
        Compact([&](TCompactWriter& w) {
            KindKey(w, tag == tgUtf8String ? kind::Utf8String : kind::WideString);
            CompactText(w, text ? *text : WideTextLossy(units));
            if (!text)
                BytesKey(w, std::string_view(reinterpret_cast<const char*>(units.data()), 2 * units.size()));
        });
    }

    void Identifier(std::string_view text) override
    {
        if (text == "True" || text == "False")
            json_.Bool(text == "True");
        else if (text == "nil")
            json_.Null();
        else
            Compact([&](TCompactWriter& w) { KindKey(w, kind::Ident), CompactText(w, text); });
    }

    void ListBegin() override { json_.StartArray(); }
    void ListEnd() override { json_.EndArray(); }

    void SetBegin() override { members_.clear(); }
    void SetMember(std::string_view member) override
    {
        RequireUtf8Name(member);
        members_.emplace_back(member);
    }
    void SetEnd() override
    {
        Compact([&](TCompactWriter& w) {
            KindKey(w, kind::Set);
            w.StartArray();
            for (const std::string& member : members_)
                CompactText(w, member);
            w.EndArray();
        });
    }

    void CollectionBegin() override
    {
        json_.StartObject();
        Key(kind::Collection);
        json_.StartArray();
    }
    void ItemBegin(std::optional<std::int32_t> order) override
    {
        json_.StartObject();
        if (order)
            Key(key::Order), json_.Int(*order);
        Key(key::Properties);
        json_.StartObject();
    }
    void ItemEnd() override
    {
        json_.EndObject();
        json_.EndObject();
    }
    void CollectionEnd() override
    {
        json_.EndArray();
        json_.EndObject();
    }

    void BinaryBegin(std::size_t) override { hex_.clear(); }
    void BinaryBytes(const unsigned char* bytes, std::size_t count) override { AppendHex(hex_, bytes, count); }
    void BinaryEnd() override
    {
        Compact([&](TCompactWriter& w) { KindKey(w, kind::Binary), CompactText(w, hex_); });
    }

private:
    void Key(std::string_view name) { json_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size())); }
    void Text(std::string_view text) { json_.String(text.data(), static_cast<rapidjson::SizeType>(text.size())); }

    // Before an object's first child, or at its end: its properties end and
    // its children begin.
    void OpenChildren()
    {
        if (childrenOpen_.empty() || childrenOpen_.back())
            return;
        json_.EndObject();
        Key(key::Objects);
        json_.StartArray();
        childrenOpen_.back() = true;
    }

    // A value of its kind, on one line.
    template <class Write>
    void Compact(Write write)
    {
        compact_.Clear();
        TCompactWriter writer(compact_);
        writer.StartObject();
        write(writer);
        writer.EndObject();
        json_.RawValue(compact_.GetString(), compact_.GetSize(), rapidjson::kObjectType);
    }
    static void KindKey(TCompactWriter& w, std::string_view name)
    {
        w.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    }
    static void CompactText(TCompactWriter& w, std::string_view text)
    {
        w.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }
    static void Number(TCompactWriter& w, std::string_view text)
    {
        w.RawValue(text.data(), text.size(), rapidjson::kNumberType);
    }
    static void BytesKey(TCompactWriter& w, std::string_view bytes)
    {
        KindKey(w, key::Bytes);
        CompactText(w, HexText(bytes));
    }

    rtl::TBufferedWriter& output_;
    TJsonOutput jsonOutput_{output_};
    rapidjson::PrettyWriter<TJsonOutput> json_;
    const TPlainRules& rules_;
    // For each open object, whether its children's array is open.
    std::vector<bool> childrenOpen_;
    std::vector<std::string> members_;
    std::string hex_;
    rapidjson::StringBuffer compact_;
};

}  // namespace

void BinaryFormToJson(rtl::TStream& input, rtl::TBufferedWriter& output, const TJsonSettings& settings)
{
    TReader reader(input, BufferSize);
    const rtl::DecimalSeparatorGuard separator('.');
    reader.CheckSignature();
    const TPlainRules rules(settings.codePage, settings.style);
    TJsonFormWriter writer(output, rules);
    reader.VisitObject(writer);
    writer.Finish();
}

void ResourceFormToJson(rtl::TStream& input, rtl::TBufferedWriter& output, const TJsonSettings& settings)
{
    SkipResourceHeader(input);
    BinaryFormToJson(input, output, settings);
}

void TreeToJson(const TFormObject& root, rtl::TBufferedWriter& output, const TJsonSettings& settings)
{
    const rtl::DecimalSeparatorGuard separator('.');
    const TPlainRules rules(settings.codePage, settings.style);
    TJsonFormWriter writer(output, rules);
    root.Accept(writer);
    writer.Finish();
}

}  // namespace formjson
