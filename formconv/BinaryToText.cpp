// Binary form streams to the text form: one pass over the stream, each value
// written as soon as it is read.
#include "BinaryToText.h"
#include "Names.h"
#include "Reader.h"
#include "ResourceHeader.h"
#include "StringText.h"
#include "TextLines.h"

#include "rtl/CopyBytes.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/FloatText.h"
#include "rtl/HexDigits.h"
#include "rtl/IntegerText.h"
#include "rtl/Raise.h"
#include "rtl/Utf8.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>

namespace formconv {
namespace {

constexpr std::size_t BufferSize = 4096;
// A binary block of this many bytes or more puts each group on a line of its own.
constexpr std::size_t BinaryBytesPerLine = 32;

}  // namespace

TBinaryToText::TBinaryToText(rtl::TBufferedWriter& out, const rtl::CodePage& codePage, TFormStyle style)
    : out_(out), codePage_(codePage), style_(style), nameText_(codePage, style)
{
    if (style == TFormStyle::Utf8)
        out_.Write(rtl::Utf8ByteOrderMark);
}

void TBinaryToText::WriteInteger(std::int64_t value)
{
    out_.Commit(rtl::IntegerToText(value, out_.Reserve(rtl::MaxIntegerTextLength)));
}

namespace {

// Text written in place; returns its end.
char* Append(char* at, std::string_view text)
{
    rtl::CopyBytes(at, text.data(), text.size());
    return at + text.size();
}

}  // namespace

// "object", "inherited" or "inline", the name when there is one, the class,
// the child position when there is one; the properties and the children
// one level deeper; "end". Each line is written in one room of the writer:
// the header takes at most two names of 255 bytes, the longest keyword, the
// child position and its punctuation.
void TBinaryToText::ObjectBegin(TPrefixFlags flags, std::int32_t childPosition, std::string_view classBytes,
                                std::string_view objectBytes)
{
    const std::string_view className = nameText_(classBytes, classNameBuffer_);
    const std::string_view objectName = nameText_(objectBytes, nameBuffer_);
    static constexpr std::size_t MaxHeader = 2 * 255 + 16 + rtl::MaxIntegerTextLength;
    char* at = WriteIndentAt(out_.Reserve(IndentRoom(level_) + MaxHeader), level_);
    at = Append(at, flags & pfInline ? "inline " : flags & pfInherited ? "inherited " : "object ");
    if (!objectName.empty())
        at = Append(Append(at, objectName), ": ");
    at = Append(at, className);
    if (flags & pfChildPos)
        at = Append(rtl::IntegerToText(childPosition, Append(at, " [")), "]");
    out_.Commit(Append(at, "\r\n"));
    ++level_;
}

void TBinaryToText::ObjectEnd()
{
    --level_;
    static constexpr std::string_view End = "end\r\n";
    out_.Commit(Append(WriteIndentAt(out_.Reserve(IndentRoom(level_) + End.size()), level_), End));
}

void TBinaryToText::PropertyEnd()
{
    WriteLineBreak(out_);
}

void TBinaryToText::Integer(std::int64_t value, TValueTag)
{
    WriteInteger(value);
}

// The number text, with the suffix of its type; a currency value is its
// stored integer, the amount multiplied by 10000. In the Unicode style a
// whole number without a suffix keeps a decimal point, as the newer designers
// write it, so that it reads back as a float and not as an integer.
void TBinaryToText::Float(long double value, TValueTag tag)
{
    static constexpr std::size_t MaxSuffix = 2;
    char* const start = out_.Reserve(rtl::MaxFloatTextLength + MaxSuffix);
    char* end = rtl::FloatToText(value, start);
    if (HasUnicodeStrings(style_) && (tag == tgExtended || tag == tgDouble) && std::isfinite(value) &&
        std::string_view(start, static_cast<std::size_t>(end - start)).find_first_of(".E") == std::string_view::npos)
        end = std::copy_n(".0", 2, end);
    switch (tag) {
    case tgSingle:
        *end++ = 's';
        break;
    case tgCurrency:
        *end++ = 'c';
        break;
    case tgDate:
        *end++ = 'd';
        break;
    default:
        break;
    }
    out_.Commit(end);
}

// In a UTF-8 text, a string of bytes beyond ASCII is of the code page's
// characters.
void TBinaryToText::String(std::string_view bytes, TValueTag)
{
    if (style_ != TFormStyle::Utf8 || rtl::IsAscii(bytes)) [[likely]] {
        WriteStringText(out_, level_, bytes, codePage_);
        return;
    }
    const std::optional<std::u16string> units = codePage_.ToUtf16(bytes);
    if (!units)
        rtl::Raise<rtl::EConvertError>(rtl::SInvalidEncoding, "コード ページ " + std::to_string(codePage_.Number()));
    WriteUtf8StringText(out_, level_, *units);
}

void TBinaryToText::WideString(std::u16string_view units, TValueTag)
{
    if (style_ == TFormStyle::Utf8)
        WriteUtf8StringText(out_, level_, units);
    else
        WriteWideStringText(out_, level_, units, codePage_, style_ == TFormStyle::Unicode);
}

void TBinaryToText::Identifier(std::string_view text)
{
    out_.Write(nameText_(text, nameBuffer_));
}

// "(", each element on a line of its own one level deeper, ")" right after
// the last one.
void TBinaryToText::ListBegin()
{
    out_.Write('(');
    ++level_;
}

void TBinaryToText::ListElement()
{
    WriteNewLine(out_, level_);
}

void TBinaryToText::ListEnd()
{
    --level_;
    out_.Write(')');
}

// "[a, b]", all on one line.
void TBinaryToText::SetBegin()
{
    out_.Write('[');
    firstMember_ = true;
}

void TBinaryToText::SetMember(std::string_view member)
{
    if (!firstMember_)
        out_.Write(", ");
    firstMember_ = false;
    out_.Write(nameText_(member, nameBuffer_));
}

void TBinaryToText::SetEnd()
{
    out_.Write(']');
}

// "<", each item on a line of its own one level deeper ("item [order]", its
// properties another level deeper, "end"), ">" right after the last "end".
void TBinaryToText::CollectionBegin()
{
    out_.Write('<');
    ++level_;
}

void TBinaryToText::ItemBegin(std::optional<std::int32_t> order)
{
    WriteNewLine(out_, level_);
    out_.Write("item");
    if (order) {
        out_.Write(" [");
        WriteInteger(*order);
        out_.Write(']');
    }
    WriteLineBreak(out_);
    ++level_;
}

void TBinaryToText::ItemEnd()
{
    --level_;
    WriteIndent(out_, level_);
    out_.Write("end");
}

void TBinaryToText::CollectionEnd()
{
    --level_;
    out_.Write('>');
}

// "{" and two hexadecimal digits a byte. A block of fewer than 32 bytes
// stays on the property's line; a longer one puts each group of 32 bytes on
// a line of its own, one level deeper, with "}" right after the last digit.
void TBinaryToText::BinaryBegin(std::size_t count)
{
    out_.Write('{');
    ++level_;
    linePerGroup_ = count >= BinaryBytesPerLine;
    groupBytes_ = 0;
}

void TBinaryToText::BinaryBytes(const unsigned char* bytes, std::size_t count)
{
    while (count > 0) {
        if (groupBytes_ == 0 && linePerGroup_)
            WriteNewLine(out_, level_);
        const std::size_t n = std::min(count, BinaryBytesPerLine - groupBytes_);
        out_.Commit(rtl::WriteHex(bytes, n, out_.Reserve(2 * n)));
        groupBytes_ = (groupBytes_ + n) % BinaryBytesPerLine;
        bytes += n;
        count -= n;
    }
}

void TBinaryToText::BinaryEnd()
{
    --level_;
    out_.Write('}');
}

namespace {

// A header that fails fails at the file's first byte.
void SkipHeaderNamingPlace(rtl::TStream& input)
{
    try {
        SkipResourceHeader(input);
    } catch (rtl::EFilerError& e) {
        if (!e.Reason())
            e.SetPlace(rtl::BytePlace{0});
        throw;
    }
}

}  // namespace

void BinaryFormToText(rtl::TStream& input, rtl::TBufferedWriter& output, const rtl::CodePage& codePage,
                      TFormStyle style)
{
    assert(output.Size() >= MinTextBuffer);
    TReader reader(input, BufferSize);
    const rtl::DecimalSeparatorGuard separator('.');
    WalkNamingPlace(reader, [&] {
        reader.CheckSignature();
        TBinaryToText converter(output, codePage, style);
        reader.VisitObject(converter);
    });
}

void BinaryFormToText(rtl::TStream& input, rtl::TStream& output, const rtl::CodePage& codePage, TFormStyle style)
{
    // What was written reaches the output also on failure: the writer offers
    // it when released.
    rtl::TBufferedWriter text(output, MinTextBuffer);
    BinaryFormToText(input, text, codePage, style);
    text.Flush();
}

void ResourceFormToText(rtl::TStream& input, rtl::TBufferedWriter& output, const rtl::CodePage& codePage,
                        TFormStyle style)
{
    SkipHeaderNamingPlace(input);
    BinaryFormToText(input, output, codePage, style);
}

void ResourceFormToText(rtl::TStream& input, rtl::TStream& output, const rtl::CodePage& codePage,
                        TFormStyle style)
{
    SkipHeaderNamingPlace(input);
    BinaryFormToText(input, output, codePage, style);
}

}  // namespace formconv
