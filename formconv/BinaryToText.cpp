// Binary form streams to the text form: one pass over the stream, each value
// written as soon as it is read.
#include "FormConversion.h"
#include "Reader.h"
#include "ResourceHeader.h"
#include "StringText.h"
#include "TextOutput.h"

#include "rtl/DecimalSeparator.h"
#include "rtl/Exception.h"
#include "rtl/FloatText.h"
#include "rtl/Format.h"
#include "rtl/StringTable.h"

#include <algorithm>
#include <charconv>

namespace formconv {
namespace {

constexpr std::size_t BufferSize = 4096;
// A binary block of this many bytes or more puts each group on a line of its own.
constexpr std::size_t BinaryBytesPerLine = 32;

// Counts one level of objects, lists or collections for its lifetime and
// stops input that nests deeper than the stack should go.
class TNestingLevel {
public:
    explicit TNestingLevel(int& depth) : depth_(depth)
    {
        if (depth_ == MaxNestingDepth)
            throw rtl::EReadError(rtl::Format(rtl::LoadStr(rtl::SNestingTooDeep), {MaxNestingDepth}));
        ++depth_;
    }
    ~TNestingLevel() { --depth_; }
    TNestingLevel(const TNestingLevel&) = delete;
    TNestingLevel& operator=(const TNestingLevel&) = delete;

private:
    int& depth_;
};

class TBinaryToText {
public:
    TBinaryToText(TReader& reader, TTextOutput& out, const rtl::CodePage& codePage)
        : reader_(reader), out_(out), codePage_(codePage)
    {
    }

    void ConvertObject();

private:
    void ConvertProperty();
    void ConvertValue();
    void ConvertList();
    void ConvertSet();
    void ConvertCollection();
    void ConvertBinary();
    void WriteInteger(std::int64_t value);
    void WriteNumber(long double value, char suffix);
    void NewLine();

    TReader& reader_;
    TTextOutput& out_;
    const rtl::CodePage& codePage_;
    int level_ = 0;
    int depth_ = 0;
    // Holds a name that straddles two fillings of the reader's buffer.
    std::string scratch_;
};

void TBinaryToText::NewLine()
{
    out_.WriteLineBreak();
    out_.WriteIndent(level_);
}

void TBinaryToText::WriteInteger(std::int64_t value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void TBinaryToText::WriteNumber(long double value, char suffix)
{
    out_.Write(rtl::FloatToText(value));
    if (suffix)
        out_.Write(suffix);
}

void TBinaryToText::ConvertObject()
{
    const TNestingLevel nesting(depth_);
    std::int32_t childPosition = 0;
    const TPrefixFlags flags = reader_.TakeObjectPrefix(childPosition);
    const std::string className = reader_.TakeShortString();
    const std::string objectName = reader_.TakeShortString();
    out_.WriteIndent(level_);
    out_.Write(flags & pfInherited ? "inherited " : "object ");
    if (!objectName.empty()) {
        out_.Write(objectName);
        out_.Write(": ");
    }
    out_.Write(className);
    if (flags & pfChildPos) {
        out_.Write(" [");
        WriteInteger(childPosition);
        out_.Write(']');
    }
    out_.WriteLineBreak();
    ++level_;
    while (!reader_.AtEndMarker())
        ConvertProperty();
    reader_.ExpectEndMarker();
    while (!reader_.AtEndMarker())
        ConvertObject();
    reader_.ExpectEndMarker();
    --level_;
    out_.WriteIndent(level_);
    out_.Write("end");
    out_.WriteLineBreak();
}

void TBinaryToText::ConvertProperty()
{
    out_.WriteIndent(level_);
    out_.Write(reader_.TakeShortStringView(scratch_));
    out_.Write(" = ");
    ConvertValue();
    out_.WriteLineBreak();
}

void TBinaryToText::ConvertValue()
{
    switch (reader_.PeekTag()) {
    case tgList:
        ConvertList();
        break;
    case tgInt8:
    case tgInt16:
    case tgInt32:
        WriteInteger(reader_.TakeInteger());
        break;
    case tgExtended:
        WriteNumber(reader_.TakeExtended(), 0);
        break;
    case tgString:
    case tgLongString:
        WriteStringText(out_, level_, reader_.TakeString(), codePage_);
        break;
    case tgBinary:
        ConvertBinary();
        break;
    case tgSet:
        ConvertSet();
        break;
    case tgCollection:
        ConvertCollection();
        break;
    case tgSingle:
        WriteNumber(reader_.TakeSingle(), 's');
        break;
    case tgCurrency:
        // The stored integer itself, the amount multiplied by 10000.
        WriteNumber(static_cast<long double>(reader_.TakeCurrency()), 'c');
        break;
    case tgDate:
        WriteNumber(reader_.TakeDate(), 'd');
        break;
    case tgWideString:
        WriteWideStringText(out_, level_, reader_.TakeWideString(), codePage_);
        break;
    case tgNull:
    case tgIdent:
    case tgFalse:
    case tgTrue:
    case tgNil:
        out_.Write(reader_.TakeIdentifier());
        break;
    default:
        throw rtl::EReadError(rtl::LoadStr(rtl::SInvalidPropertyValue));
    }
}

void TBinaryToText::ConvertList()
{
    const TNestingLevel nesting(depth_);
    reader_.TakeTag();
    out_.Write('(');
    ++level_;
    while (!reader_.AtEndMarker()) {
        NewLine();
        ConvertValue();
    }
    reader_.ExpectEndMarker();
    --level_;
    out_.Write(')');
}

void TBinaryToText::ConvertSet()
{
    reader_.TakeTag();
    out_.Write('[');
    for (bool first = true;; first = false) {
        const std::string_view member = reader_.TakeShortStringView(scratch_);
        if (member.empty())
            break;
        if (!first)
            out_.Write(", ");
        out_.Write(member);
    }
    out_.Write(']');
}

void TBinaryToText::ConvertCollection()
{
    const TNestingLevel nesting(depth_);
    reader_.TakeTag();
    out_.Write('<');
    ++level_;
    while (!reader_.AtEndMarker()) {
        NewLine();
        out_.Write("item");
        const TValueTag tag = reader_.PeekTag();
        if (tag == tgInt8 || tag == tgInt16 || tag == tgInt32) {
            out_.Write(" [");
            ConvertValue();
            out_.Write(']');
        }
        out_.WriteLineBreak();
        reader_.ExpectTag(tgList);
        ++level_;
        while (!reader_.AtEndMarker())
            ConvertProperty();
        reader_.ExpectEndMarker();
        --level_;
        out_.WriteIndent(level_);
        out_.Write("end");
    }
    reader_.ExpectEndMarker();
    --level_;
    out_.Write('>');
}

void TBinaryToText::ConvertBinary()
{
    static constexpr char HexDigits[] = "0123456789ABCDEF";
    reader_.TakeTag();
    out_.Write('{');
    ++level_;
    const std::int32_t count = reader_.ReadInt32();
    const bool linePerGroup = count >= static_cast<std::int32_t>(BinaryBytesPerLine);
    std::size_t remaining = count > 0 ? static_cast<std::size_t>(count) : 0;
    while (remaining > 0) {
        if (linePerGroup)
            NewLine();
        unsigned char bytes[BinaryBytesPerLine];
        char digits[2 * BinaryBytesPerLine];
        const std::size_t n = std::min(remaining, BinaryBytesPerLine);
        reader_.Read(bytes, n);
        for (std::size_t i = 0; i < n; ++i) {
            digits[2 * i] = HexDigits[bytes[i] >> 4];
            digits[2 * i + 1] = HexDigits[bytes[i] & 0x0F];
        }
        out_.Write(std::string_view(digits, 2 * n));
        remaining -= n;
    }
    --level_;
    out_.Write('}');
}

}  // namespace

void BinaryFormToText(rtl::TStream& input, rtl::TStream& output, const rtl::CodePage& codePage)
{
    // Released in reverse order, also on failure: the text output first (what
    // it holds reaches the output), then the separator, then the reader.
    TReader reader(input, BufferSize);
    const rtl::DecimalSeparatorGuard separator('.');
    TTextOutput text(output, BufferSize);
    reader.CheckSignature();
    TBinaryToText(reader, text, codePage).ConvertObject();
    text.Flush();
}

void ResourceFormToText(rtl::TStream& input, rtl::TStream& output, const rtl::CodePage& codePage)
{
    SkipResourceHeader(input);
    BinaryFormToText(input, output, codePage);
}

}  // namespace formconv
