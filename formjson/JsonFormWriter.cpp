// The JSON form written from the reader's walk over a binary form, or from
// a tree's replay of it: each value as soon as it is told, plainly where the
// plain rules read it back as it is, else as a one-line object of its kind.
// Writing the text needs no library: the JSON library reads it back.
#include "CodePageCharacters.h"
#include "FormJson.h"
#include "JsonError.h"
#include "JsonFormat.h"
#include "JsonText.h"
#include "NumberText.h"
#include "PlainRules.h"

#include "formconv/FormTree.h"
#include "formconv/NumberRules.h"
#include "formconv/Reader.h"
#include "formconv/ResourceHeader.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/FloatText.h"
#include "rtl/IntegerText.h"
#include "rtl/Utf8.h"


#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace formjson {
namespace {

using namespace formconv;

constexpr std::size_t BufferSize = 4096;

// Names go into the JSON as the UTF-8 text they are.
void RequireUtf8Name(std::string_view name)
{
    // TFormHandler refuses keys and strings that are not UTF-8, so such a name stops the writing
    // here instead of ending up in a document that could not be read back.
    if (!rtl::IsAscii(name) && !rtl::IsUtf8(name))
        throw EJsonError("the name '" + std::string(name) + "' is not UTF-8 text, which JSON needs");
}

// The narrowest tag that holds the value: 127 gives tgInt8, 128 and -129 give tgInt16, 32768 gives
// tgInt32 and 2147483648 gives tgInt64. Integer compares a value's own tag with it to see whether
// the tag can go unsaid.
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

// Tags not listed fall to Extended, so Float deals with tgCurrency before it asks for a kind.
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
TFormValue FloatOfText(std::string_view text, TValueTag tag)
{
    const std::optional<long double> value = rtl::TextToFloat(text);
    if (!value)
        return TFormValue::Float(std::numeric_limits<long double>::quiet_NaN(), tag);
    switch (tag) {
    case tgSingle:
        // The text is read as a long double and then narrowed to the width of its tag, so that
        // Float compares like with like: 0.1 as a long double is not the 0.1 a float holds. A date
        // is as wide as a double.
        return TFormValue::Float(Narrowed<float>(*value, text), tag);
    case tgDate:
    case tgDouble:
        return TFormValue::Float(Narrowed<double>(*value, text), tag);
    default:
        return TFormValue::Float(*value, tag);
    }
}

// The constructor writes the document's head and stops after the "form" key, whose value is the
// one root object visited next; Finish then closes the document. Within an object, the
// "properties" object stays open after ObjectBegin, and the first child or ObjectEnd closes it and
// opens the "objects" array. Values write themselves wherever the text stands, after a property's
// key or inside a list.
class TJsonFormWriter final : public TObjectVisitor {
public:
    TJsonFormWriter(rtl::TBufferedWriter& output, const TPlainRules& rules)
        : text_(output), rules_(rules), characters_(rules.CodePage())
    {
        // The order matters to TFormHandler: it refuses a form that comes before "format", and a
        // style or code page that comes after the form, as it builds its plain rules when the form
        // begins.
        text_.BeginObject();
        text_.PlainKey(key::Format);
        text_.String(FormatName);
        text_.PlainKey(key::Version);
        Integer(FormatVersion);
        text_.PlainKey(key::Style);
        text_.String(HasUnicodeStrings(rules.Style()) ? UnicodeStyle : ClassicStyle);
        text_.PlainKey(key::CodePage);
        Integer(rules.CodePage().Number());
        text_.PlainKey(key::Form);
    }

    void Finish()
    {
        text_.EndObject();
        text_.Finish();
    }

    void ObjectBegin(TPrefixFlags flags, std::int32_t childPosition, std::string_view className,
                     std::string_view objectName) override
    {
        // A child first closes its parent's properties and opens the parent's array; for the root
        // there is no parent and nothing happens.
        OpenChildren();
        // As the JSON reader and the text form take no object without one.
        if (className.empty())
            throw EJsonError("an object has no class name");
        // The header goes before the properties, so that the reader knows the class by the time it
        // tells the object and needs no tree.
        text_.BeginObject();
        text_.PlainKey(key::Class);
        NameString(className);
        text_.PlainKey(key::Name);
        NameString(objectName);
        if (flags & pfInherited)
            text_.PlainKey(key::Inherited), text_.Raw("true");
        if (flags & pfInline)
            text_.PlainKey(key::Inline), text_.Raw("true");
        // The flag decides, not the value: a position of 0 is written too, and reading the key
        // sets pfChildPos again.
        if (flags & pfChildPos)
            text_.PlainKey(key::Position), Integer(childPosition);
        // Flag bits without a key of their own are kept as a number, which the reader ORs back
        // into the flags.
        if (const int other = flags & ~(pfInherited | pfInline | pfChildPos))
            text_.PlainKey(key::OtherFlags), Integer(other);
        text_.PlainKey(key::Properties);
        text_.BeginObject();
        childrenOpen_.push_back(false);
    }

    void ObjectEnd() override
    {
        // An object without children still gets an empty array, which the EndArray below closes.
        // This must come before pop_back, as it looks at this object's entry.
        OpenChildren();
        childrenOpen_.pop_back();
        text_.EndArray();
        text_.EndObject();
    }

    void PropertyBegin(std::string_view name) override
    {
        if (IsPlainAscii(name)) {
            text_.PlainKey(name);
            return;
        }
        RequireUtf8Name(name);
        text_.Key(name);
    }

    void Integer(std::int64_t value, TValueTag tag) override
    {
        // A plain number carries no tag, so it stands only for the smallest one: 5 as tgInt8 is
        // written as 5, but 5 as tgInt16 as an object of its kind. A number that needs tgInt64 is
        // plain only in a style with Unicode strings.
        const TValueTag plain = SmallestTag(value);
        if (tag == plain && (plain != tgInt64 || HasUnicodeStrings(rules_.Style()))) {
            Integer(value);
            return;
        }
        char digits[rtl::MaxIntegerTextLength];
        text_.KindRaw(IntegerKind(tag), {digits, static_cast<std::size_t>(rtl::IntegerToText(value, digits) - digits)});
    }

    void Float(long double value, TValueTag tag) override
    {
        if (tag == tgCurrency) {
            text_.KindRaw(kind::Currency, CurrencyText(static_cast<std::int64_t>(value)));
            return;
        }
        const TFormValue original = TFormValue::Float(value, tag);
        char buffer[MaxFloatTextLength];
        const std::string_view text = FloatText(value, buffer);
        // The text must be a JSON number and give the same value back; where HasExactText already
        // vouches for it, the text is not read again. An exact tgExtended is then a bare number,
        // while the other tags need their kind beside it.
        const bool exact =
            IsJsonNumber(text) && (rtl::HasExactText(value) || FloatOfText(text, tag) == original);
        if (exact && tag == tgExtended) {
            text_.Raw(text);
            return;
        }
        if (exact) {
            text_.KindRaw(FloatKind(tag), text);
            return;
        }
        // The text alone would lose the value, so its bytes go with it. A text that is no JSON
        // number is put in quotes.
        OfKind(FloatKind(tag));
        if (IsJsonNumber(text))
            text_.Raw(text);
        else
            text_.String(text);
        Bytes(FloatBytes(original));
        text_.EndObject();
    }

    void String(std::string_view bytes, TValueTag tag) override
    {
        // The tag that the length alone implies: 255 bytes under tgString are natural, 256 need
        // tgLongString. A short string under tgLongString is not natural and is written with its
        // kind, or the tag would be lost.
        const bool natural = tag == (bytes.size() < 256 ? tgString : tgLongString);
        if (natural && IsPlainAscii(bytes)) {
            text_.PlainString(bytes);
            return;
        }
        if (natural && rtl::IsAscii(bytes)) {
            text_.String(bytes);
            return;
        }
        // In the classic style a string the code page reads and gives back
        // is plain text; in the others only an ASCII one is.
        if (natural && !HasUnicodeStrings(rules_.Style())) {
            if (const std::optional<std::string_view> text = characters_.Utf8Of(bytes)) {
                text_.String(*text);
                return;
            }
        }
        const std::optional<std::string> text = rules_.NarrowText(bytes);
        // The text is encoded back into the code page and compared with the original; where it
        // differs, or there is no text at all, the bytes are written beside it.
        const bool encodes = text && rules_.CodePage().FromUtf16(*rtl::Utf8ToUtf16(*text)) == bytes;
        OfKind(tag == tgString ? kind::String : kind::LongString);
        text_.String(text ? *text : rules_.NarrowTextLossy(bytes));
        if (!encodes)
            Bytes(bytes);
        text_.EndObject();
    }

    void WideString(std::u16string_view units, TValueTag tag) override
    {
        const std::optional<std::string> text = rtl::Utf16ToUtf8(units);
        // This is the rule the reader applies to a plain string, tried here in advance: the text
        // goes without a kind only if it comes back with the same units and the same tag.
        if (text && rules_.String(*text) == TFormValue::WideString(units, tag)) {
            text_.String(*text);
            return;
        }
        OfKind(tag == tgUtf8String ? kind::Utf8String : kind::WideString);
        text_.String(text ? *text : WideTextLossy(units));
        // Units that are not valid UTF-16 have no UTF-8 text, so they are kept as they lie in
        // memory, two bytes each: three units give six bytes.
        if (!text)
            Bytes(std::string_view(reinterpret_cast<const char*>(units.data()), 2 * units.size()));
        text_.EndObject();
    }

    void Identifier(std::string_view text) override
    {
        // The reader turns these JSON literals back into booleans and nil. The match is exact, so
        // "true" in lower case is written as an identifier of its kind.
        if (text == "True" || text == "False" || text == "nil") {
            text_.Raw(text == "nil" ? "null" : text == "True" ? "true" : "false");
            return;
        }
        if (text.empty())
            throw EJsonError("an identifier is empty");
        if (IsPlainAscii(text)) {
            text_.PlainKindString(kind::Ident, text);
            return;
        }
        RequireUtf8Name(text);
        text_.KindString(kind::Ident, text);
    }

    void ListBegin() override { text_.BeginArray(); }
    void ListEnd() override { text_.EndArray(); }

    void SetBegin() override
    {
        OfKind(kind::Set);
        text_.BeginArray();
    }
    void SetMember(std::string_view member) override { NameString(member); }
    void SetEnd() override
    {
        text_.EndArray();
        text_.EndObject();
    }

    void CollectionBegin() override
    {
        // OfKind is not used here, as it would put the whole collection on one line.
        text_.BeginObject();
        text_.PlainKey(kind::Collection);
        text_.BeginArray();
    }
    void ItemBegin(std::optional<std::int32_t> order) override
    {
        text_.BeginObject();
        // Tests whether there is an order, not its value, so an order of 0 is written.
        if (order)
            text_.PlainKey(key::Order), Integer(*order);
        text_.PlainKey(key::Properties);
        text_.BeginObject();
    }
    void ItemEnd() override
    {
        // Closes the properties, then the item itself.
        text_.EndObject();
        text_.EndObject();
    }
    void CollectionEnd() override
    {
        text_.EndArray();
        text_.EndObject();
    }

    void BinaryBegin(std::size_t) override
    {
        // The size is not needed: the digits are written as the bytes arrive, in as many pieces as
        // BinaryBytes is called with.
        OfKind(kind::Binary);
        text_.BeginHex();
    }
    void BinaryBytes(const unsigned char* bytes, std::size_t count) override { text_.Hex(bytes, count); }
    void BinaryEnd() override
    {
        text_.EndHex();
        text_.EndObject();
    }

private:
    // Before an object's first child, or at its end: its properties end and
    // its children begin.
    void OpenChildren()
    {
        // Nothing to do for the root, which has no parent, or for a second or later child, whose
        // parent's array is already open.
        if (childrenOpen_.empty() || childrenOpen_.back())
            return;
        text_.EndObject();
        text_.PlainKey(key::Objects);
        text_.BeginArray();
        childrenOpen_.back() = true;
    }

    // Names go into the JSON as the UTF-8 text they are; most are ASCII that
    // JSON holds as it is.
    void NameString(std::string_view name)
    {
        if (IsPlainAscii(name)) {
            text_.PlainString(name);
            return;
        }
        RequireUtf8Name(name);
        text_.String(name);
    }

    // A value of its kind, on one line, up to its EndObject.
    void OfKind(std::string_view name)
    {
        text_.BeginObject(true);
        text_.Key(name);
    }
    void Integer(std::int64_t value)
    {
        char digits[rtl::MaxIntegerTextLength];
        text_.Raw({digits, static_cast<std::size_t>(rtl::IntegerToText(value, digits) - digits)});
    }
    void Bytes(std::string_view bytes)
    {
        // Stands beside the kind's key in the same object; the reader takes this key apart from
        // the kind, and the caller ends the object.
        text_.PlainKey(key::Bytes);
        text_.BeginHex();
        text_.Hex(bytes.data(), bytes.size());
        text_.EndHex();
    }

    TJsonText text_;
    // Held by reference: the rules must outlive the writer.
    const TPlainRules& rules_;
    TCodePageCharacters characters_;
    // For each open object, whether its children's array is open.
    std::vector<bool> childrenOpen_;
};

}  // namespace

void BinaryFormToJson(rtl::TStream& input, rtl::TBufferedWriter& output, const TJsonSettings& settings)
{
    TReader reader(input, BufferSize);
    // JSON knows only the point as decimal separator, so it is set for as long as floats are
    // turned into text and read back.
    const rtl::DecimalSeparatorGuard separator('.');
    const TPlainRules rules(settings.codePage, settings.style);
    WalkNamingPlace(reader, [&] {
        // Checked before the writer is made, as the writer's constructor already puts the
        // document's head into the output.
        reader.CheckSignature();
        TJsonFormWriter writer(output, rules);
        reader.VisitObject(writer);
        writer.Finish();
    });
}

void ResourceFormToJson(rtl::TStream& input, rtl::TBufferedWriter& output, const TJsonSettings& settings)
{
    // Leaves the input at the binary form itself, where BinaryFormToJson goes on.
    SkipResourceHeader(input);
    BinaryFormToJson(input, output, settings);
}

void TreeToJson(const TFormObject& root, rtl::TBufferedWriter& output, const TJsonSettings& settings)
{
    const rtl::DecimalSeparatorGuard separator('.');
    const TPlainRules rules(settings.codePage, settings.style);
    TJsonFormWriter writer(output, rules);
    // The tree replays itself as the same visitor events that a binary form's walk gives, so both
    // ways share one writer.
    root.Accept(writer);
    writer.Finish();
}

}  // namespace formjson
