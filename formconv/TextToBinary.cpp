// Text form to binary form stream, and to a binary form file with its
// resource header. One pass, no tree: every value is written as it is read.
#include "ClassName.h"
#include "FormConversion.h"
#include "Names.h"
#include "NestingLevel.h"
#include "NumberRules.h"
#include "Parser.h"
#include "ResourceHeader.h"
#include "ValueTag.h"
#include "Writer.h"

#include "rtl/AsciiCase.h"
#include "rtl/CopyBytes.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/FloatText.h"
#include "rtl/MemoryStream.h"
#include "rtl/Raise.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace formconv {
namespace {

constexpr std::size_t BufferSize = 4096;

// A string value joined from literals with "+". It stays narrow while every
// piece is narrow; a wide piece makes the whole value wide, and a narrow
// piece then gives each byte as one unit, zero-extended, just as a quoted
// byte inside a wide literal does (where strings are Unicode, narrow pieces
// are ASCII). The buffers are kept from value to value.
class StringSum {
public:
    void Start()
    {
        narrow_.clear();
        wide_.clear();
        isWide_ = false;
    }

    void Append(const TParser& parser)
    {
        if (parser.Kind() == tkWideString) {
            if (!isWide_)
                Widen();
            wide_ += parser.AsWideText();
        } else if (isWide_) {
            AppendUnits(parser.AsText());
        } else {
            narrow_ += parser.AsText();
        }
    }

    void Put(TWriter& writer, TFormStyle style) const
    {
        if (!isWide_)
            writer.PutString(narrow_);
        else if (HasUnicodeStrings(style))
            writer.PutUnicodeString(wide_);
        else
            writer.PutWideString(wide_);
    }

private:
    void Widen()
    {
        AppendUnits(narrow_);
        isWide_ = true;
    }

    void AppendUnits(std::string_view bytes)
    {
        for (char byte : bytes)
            wide_ += static_cast<char16_t>(static_cast<unsigned char>(byte));
    }

    std::string narrow_;
    std::u16string wide_;
    bool isWide_ = false;
};

// An optional "-" and one to nine decimal digits, which always fit 32 bits:
// most integers of forms. False for any other text.
bool ShortDecimal(std::string_view text, std::int32_t& value)
{
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == start || text.size() - start > 9)
        return false;
    std::uint32_t magnitude = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const auto digit = static_cast<unsigned char>(text[i] - '0');
        if (digit > 9)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    value = start == 0 ? static_cast<std::int32_t>(magnitude) : -static_cast<std::int32_t>(magnitude);
    return true;
}

// What comes before the stream in a binary form file, written once the root
// object's class name is known; nothing for a bare stream.
using TFilePrefix = std::function<void(std::string_view className)>;

// A property name joined from its dotted parts, as long as the stream's
// length byte can tell.
class TPropertyName {
public:
    void Start() { size_ = 0; }
    // False, with the name as it was, when the part does not fit.
    bool Append(std::string_view part)
    {
        if (part.size() > sizeof bytes_ - size_)
            return false;
        rtl::CopyBytes(bytes_ + size_, part.data(), part.size());
        size_ += part.size();
        return true;
    }
    std::string_view View() const { return {bytes_, size_}; }

private:
    char bytes_[MaxNameLength];
    std::size_t size_ = 0;
};

class TTextToBinary {
public:
    TTextToBinary(TParser& parser, TWriter& writer, TFormStyle style, const TFilePrefix& filePrefix)
        : parser_(parser), writer_(writer), style_(style), filePrefix_(filePrefix)
    {
    }

    // The signature is put with the root object's header.
    void ParseObject();

private:
    bool AtPropertiesEnd() const;
    void ParseHeader(TPrefixFlags flags);
    std::int32_t ParseChildPosition();
    void ParseProperty();
    void ParseValue();
    void ParseInteger();
    void ParseFloat();
    void ParseStringSum();
    void ParseList();
    void ParseSet();
    void ParseCollection();
    // The name, which fails on its line when its length byte cannot hold it.
    std::string_view Name(std::string_view name) const
    {
        if (name.size() > MaxNameLength) [[unlikely]]
            parser_.Fail(rtl::SNameTooLong, name, static_cast<int>(MaxNameLength));
        return name;
    }

    TParser& parser_;
    TWriter& writer_;
    const TFormStyle style_;
    const TFilePrefix& filePrefix_;
    int depth_ = 0;
    // Kept from object to object and property to property so that reading
    // a name allocates only when a longer one comes.
    std::string className_;
    std::string objectName_;
    TPropertyName propertyName_;
    StringSum sum_;
};

// "object", "inherited" or "inline", the header, the properties, the
// children, "end".
void TTextToBinary::ParseObject()
{
    const TNestingLevel level(depth_, [this] { parser_.Fail(rtl::SNestingTooDeep, MaxNestingDepth); });
    TPrefixFlags flags = 0;
    if (parser_.WordIs("inherited"))
        flags = pfInherited;
    else if (parser_.WordIs("inline"))
        flags = pfInline;
    else if (!parser_.WordIs("object"))
        parser_.Fail(rtl::SSymbolExpected, "OBJECT");
    parser_.Advance();
    ParseHeader(flags);
    while (!AtPropertiesEnd())
        ParseProperty();
    writer_.PutEndMarker();
    while (!parser_.WordIs("end"))
        ParseObject();
    writer_.PutEndMarker();
    parser_.Advance();
}

// "end", or the keyword of a child object. Keywords are compared as they
// are mostly written, in small letters. A property may be called
// "inline" (a classic form may have one): the keyword is followed by a name,
// the property by "=" or ".". Property names are told from the keywords by
// their length first.
bool TTextToBinary::AtPropertiesEnd() const
{
    if (parser_.Kind() != tkIdentifier)
        return false;
    const std::string_view word = parser_.AsText();
    switch (word.size()) {
    case 3:
        return rtl::SameTextAscii(word, "end");
    case 6:
        if (rtl::SameTextAscii(word, "object"))
            return true;
        if (rtl::SameTextAscii(word, "inline")) {
            const char next = parser_.NextOnLine();
            return next != '=' && next != '.';
        }
        return false;
    case 9:
        return rtl::SameTextAscii(word, "inherited");
    default:
        return false;
    }
}

// "Name: TClass [position]" or "TClass [position]"; the class name comes
// first in the stream.
void TTextToBinary::ParseHeader(TPrefixFlags flags)
{
    parser_.Require(tkIdentifier);
    className_ = Name(parser_.AsText());
    objectName_.clear();
    if (parser_.Advance() == ':') {
        parser_.Advance();
        parser_.Require(tkIdentifier);
        objectName_.swap(className_);
        className_ = Name(parser_.AsText());
        parser_.Advance();
    }
    CheckClassName(className_, MaxClassNameLength);
    const std::int32_t position = ParseChildPosition();
    if (depth_ == 1) {
        if (filePrefix_)
            filePrefix_(className_);
        writer_.PutSignature();
    }
    if (position >= 0)
        flags |= pfChildPos;
    writer_.PutObjectPrefix(flags, position);
    writer_.PutShortString(className_);
    writer_.PutShortString(objectName_);
}

// "[n]", or -1 when no "[" follows.
std::int32_t TTextToBinary::ParseChildPosition()
{
    if (parser_.Kind() != '[')
        return -1;
    parser_.Advance();
    parser_.Require(tkInteger);
    const std::int32_t position = parser_.AsInteger();
    parser_.Advance();
    parser_.Require(']');
    parser_.Advance();
    return position;
}

// "Name.Part = value"; blanks may stand around the dots of the name.
void TTextToBinary::ParseProperty()
{
    if (const std::string_view name = parser_.TakeNameBefore('='); !name.empty()) {
        writer_.PutShortString(Name(name));
        ParseValue();
        return;
    }
    parser_.Require(tkIdentifier);
    propertyName_.Start();
    std::string_view part = parser_.AsText();
    for (;;) {
        if (!propertyName_.Append(part))
            Name(std::string(propertyName_.View()) + std::string(part));
        if (parser_.Advance() != '.')
            break;
        parser_.Advance();
        parser_.Require(tkIdentifier);
        part = parser_.AsText();
        if (!propertyName_.Append("."))
            Name(std::string(propertyName_.View()) + ".");
    }
    writer_.PutShortString(propertyName_.View());
    parser_.Require('=');
    parser_.Advance();
    ParseValue();
}

void TTextToBinary::ParseValue()
{
    switch (parser_.Kind()) {
    case tkIdentifier:
        writer_.PutIdentifier(Name(parser_.AsDottedName()));
        break;
    case tkString:
    case tkWideString:
        // Ends on the token after the sum.
        ParseStringSum();
        return;
    case tkInteger:
        ParseInteger();
        break;
    case tkFloat:
        ParseFloat();
        break;
    case '(':
        ParseList();
        break;
    case '[':
        ParseSet();
        break;
    case '<':
        ParseCollection();
        break;
    case '{':
        writer_.PutBinary([this](rtl::TStream& block) { parser_.ReadHexBlock(block); });
        break;
    default:
        parser_.Fail(rtl::SInvalidPropertyValue);
    }
    parser_.Advance();
}

// A whole decimal number beyond 32 bits is how an extended value without a
// fraction comes out as text ("3000000000"), so it is read back as one; as
// the newer designers write, one within 64 bits is a 64-bit integer. Any
// other integer token that does not convert fails as an integer.
void TTextToBinary::ParseInteger()
{
    const std::string_view text = parser_.AsText();
    std::int32_t value = 0;
    if (ShortDecimal(text, value)) {
        writer_.PutInteger(value);
        return;
    }
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
        writer_.PutInteger(parser_.AsInteger());
        return;
    }
    if (error == std::errc()) {
        writer_.PutInteger(value);
        return;
    }
    std::int64_t wide = 0;
    if (HasUnicodeStrings(style_) && std::from_chars(text.data(), end, wide).ec == std::errc())
        writer_.PutInt64(wide);
    else
        writer_.PutExtended(parser_.AsFloat());
}

void TTextToBinary::ParseFloat()
{
    const long double value = parser_.AsFloat();
    switch (parser_.FloatSuffix()) {
    case 'C':
    case 'c':
        writer_.PutCurrency(CurrencyValue(value, parser_.AsText()));
        break;
    case 'D':
    case 'd':
        writer_.PutDate(Narrowed<double>(value, parser_.AsText()));
        break;
    case 'S':
    case 's':
        writer_.PutSingle(Narrowed<float>(value, parser_.AsText()));
        break;
    default:
        writer_.PutExtended(value);
    }
}

void TTextToBinary::ParseStringSum()
{
    sum_.Start();
    sum_.Append(parser_);
    while (parser_.Advance() == '+') {
        parser_.Advance();
        if (parser_.Kind() != tkWideString)
            parser_.Require(tkString);
        sum_.Append(parser_);
    }
    sum_.Put(writer_, style_);
}

// "(" values without separators ")".
void TTextToBinary::ParseList()
{
    const TNestingLevel level(depth_, [this] { parser_.Fail(rtl::SNestingTooDeep, MaxNestingDepth); });
    parser_.Advance();
    writer_.PutListBegin();
    while (parser_.Kind() != ')')
        ParseValue();
    writer_.PutEndMarker();
}

// "[" identifiers separated by "," "]".
void TTextToBinary::ParseSet()
{
    parser_.Advance();
    writer_.PutTag(tgSet);
    if (parser_.Kind() != ']') {
        for (;;) {
            parser_.Require(tkIdentifier);
            writer_.PutShortString(Name(parser_.AsText()));
            if (parser_.Advance() == ']')
                break;
            parser_.Require(',');
            parser_.Advance();
        }
    }
    writer_.PutShortString({});
}

// "<" items, each "item [order]" with properties up to "end", ">". An order
// value of -1 is taken for none.
void TTextToBinary::ParseCollection()
{
    const TNestingLevel level(depth_, [this] { parser_.Fail(rtl::SNestingTooDeep, MaxNestingDepth); });
    parser_.Advance();
    writer_.PutTag(tgCollection);
    while (parser_.Kind() != '>') {
        parser_.RequireWord("item");
        parser_.Advance();
        const std::int32_t order = ParseChildPosition();
        if (order != -1)
            writer_.PutInteger(order);
        writer_.PutListBegin();
        while (!parser_.WordIs("end"))
            ParseProperty();
        writer_.PutEndMarker();
        parser_.Advance();
    }
    writer_.PutEndMarker();
}

// The text's root object with its signature, and the file prefix when one
// is given.
void Convert(rtl::TStream& input, TWriter& writer, const rtl::CodePage& codePage, TFormStyle style,
             const TFilePrefix& filePrefix)
{
    // Destroyed in reverse: the separator is restored, the lexer returns the
    // unread input; on every way out.
    TParser parser = HasUnicodeStrings(style) ? TParser(input, codePage) : TParser(input);
    parser.CountColumnsIn(codePage);
    const rtl::DecimalSeparatorGuard separator('.');
    try {
        TTextToBinary(parser, writer, style, filePrefix).ParseObject();
    } catch (rtl::EConvertError& e) {
        // A number that does not convert is the current token.
        e.SetPlace(parser.Place());
        throw;
    }
}

}  // namespace

void TextFormToBinary(rtl::TStream& input, rtl::TBufferedWriter& output, const rtl::CodePage& codePage,
                      TFormStyle style)
{
    TWriter writer(output);
    Convert(input, writer, codePage, style, {});
}

void TextFormToBinary(rtl::TStream& input, rtl::TStream& output, const rtl::CodePage& codePage, TFormStyle style)
{
    // What was put reaches the output also on failure: the writer offers it
    // when released.
    TWriter writer(output, BufferSize);
    Convert(input, writer, codePage, style, {});
    writer.Flush();
}

// The header goes first with a data size of 0, which is written over once
// the stream is complete.
void TextFormToResource(rtl::TStream& input, rtl::TBufferedWriter& output, const rtl::CodePage& codePage,
                        TFormStyle style)
{
    std::int64_t dataStart = 0;
    TWriter writer(output);
    Convert(input, writer, codePage, style, [&](std::string_view className) {
        output.Write(ResourceHeaderFor(className, 0));
        dataStart = output.Position();
    });
    WriteResourceDataSize(output, dataStart);
}

void TextFormToResource(rtl::TStream& input, rtl::TStream& output, const rtl::CodePage& codePage,
                        TFormStyle style)
{
    rtl::TMemoryStream binary;
    TextFormToBinary(input, binary, codePage, style);
    const std::string header = BuildResourceHeader(binary.View());
    output.WriteBuffer(header.data(), header.size());
    output.WriteBuffer(binary.Memory(), binary.Length());
}

}  // namespace formconv
