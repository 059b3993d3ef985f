#include "Parser.h"

#include "rtl/FloatText.h"
#include "rtl/UnicodeClass.h"
#include "rtl/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <optional>

namespace formconv {
namespace {

constexpr std::size_t BufferSize = 4096;
// Blanks are skipped eight at a time, so the buffer has room for a read of
// eight bytes at its last one.
constexpr std::size_t WordRead = 8;
constexpr std::uint64_t EightBlanks = 0x2020202020202020;

enum CharClass : std::uint8_t {
    ccIdentStart = 1,  // A-Z a-z _
    ccIdentChar = 2,   // A-Z a-z 0-9 _
    ccDigit = 4,       // 0-9
    ccHexDigit = 8,    // 0-9 A-F a-f
    ccNumberTail = 16, // + - . 0-9 E e
    ccSuffix = 32,     // C D S c d s
    ccQuoteEnd = 64,   // NUL ' CR LF: what ends the bytes of a quoted piece
    ccSymbol = 128,    // a token of its own: any byte above the blank but for
                       // letters, digits and _ - $ ' #
};

constexpr std::array<std::uint8_t, 256> MakeCharClasses()
{
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        const bool hexLetter = (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        std::uint8_t flags = 0;
        if (letter || c == '_')
            flags |= ccIdentStart | ccIdentChar;
        if (digit)
            flags |= ccIdentChar | ccDigit | ccHexDigit | ccNumberTail;
        if (hexLetter)
            flags |= ccHexDigit;
        if (c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e')
            flags |= ccNumberTail;
        if (c == 'C' || c == 'D' || c == 'S' || c == 'c' || c == 'd' || c == 's')
            flags |= ccSuffix;
        if (c == 0 || c == '\'' || c == '\r' || c == '\n')
            flags |= ccQuoteEnd;
        if (c > ' ' && !letter && !digit && c != '_' && c != '-' && c != '$' && c != '\'' && c != '#')
            flags |= ccSymbol;
        table[static_cast<std::size_t>(c)] = flags;
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> CharClasses = MakeCharClasses();

constexpr bool Is(unsigned char c, CharClass cls)
{
    return (CharClasses[c] & cls) != 0;
}

constexpr unsigned HexValue(unsigned char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// The value of each hexadecimal digit, and NotHex for every other byte.
constexpr unsigned char NotHex = 0xFF;
constexpr std::array<unsigned char, 256> HexValues = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = Is(static_cast<unsigned char>(c), ccHexDigit)
                                                 ? static_cast<unsigned char>(HexValue(static_cast<unsigned char>(c)))
                                                 : NotHex;
    return table;
}();

// How many of the (up to) eight bytes at p are blanks before another byte.
std::size_t BlanksAt(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, WordRead);
    const std::uint64_t others = word ^ EightBlanks;
    return others == 0 ? WordRead : static_cast<std::size_t>(std::countr_zero(others)) / 8;
}

std::string_view View(const unsigned char* begin, const unsigned char* end)
{
    return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

// "00DF" for U+00DF.
std::string CodePointText(char32_t code)
{
    char text[9];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(code));
    return text;
}

// An optional "-" and decimal digits within the int32 range, or "$" and 1 to
// 8 hexadecimal digits taken as a 32-bit pattern.
bool ParseInteger(std::string_view text, std::int32_t& value)
{
    if (!text.empty() && text[0] == '$') {
        if (text.size() < 2 || text.size() > 9)
            return false;
        std::uint32_t bits = 0;
        for (char c : text.substr(1)) {
            if (!Is(static_cast<unsigned char>(c), ccHexDigit))
                return false;
            bits = bits << 4 | HexValue(static_cast<unsigned char>(c));
        }
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty())
        return false;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (char c : digits) {
        if (!Is(static_cast<unsigned char>(c), ccDigit))
            return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

}  // namespace

TParser::TParser(rtl::TStream& input)
    : input_(input), buffer_(new unsigned char[BufferSize + WordRead]())
{
    Start();
}

TParser::TParser(rtl::TStream& input, const rtl::CodePage& codePage)
    : input_(input), buffer_(new unsigned char[BufferSize + WordRead]()), codePage_(&codePage)
{
    Start();
}

// Fills the first window, steps over a byte-order mark and reads the first
// token.
void TParser::Start()
{
    buffer_[0] = 0;
    bufferEnd_ = buffer_.get() + BufferSize;
    fillEnd_ = windowEnd_ = scanPos_ = tokenStart_ = stringStart_ = stringEnd_ = buffer_.get();
    Refill();
    utf8_ = View(scanPos_, windowEnd_).starts_with(rtl::Utf8ByteOrderMark);
    if (utf8_)
        scanPos_ += rtl::Utf8ByteOrderMark.size();
    lineStart_ = scanPos_;
    Advance();
}

TParser::~TParser()
{
    try {
        input_.Seek(-(fillEnd_ - tokenStart_), rtl::SeekOrigin::Current);
    } catch (...) {
        // A stream that cannot seek back keeps its position; nothing to undo.
    }
}

void TParser::Refill()
{
    *windowEnd_ = heldByte_;
    if (lineStart_ != nullptr)
        MarkColumns(scanPos_, scanPos_);
    const std::size_t tail = static_cast<std::size_t>(fillEnd_ - scanPos_);
    std::memmove(buffer_.get(), scanPos_, tail);
    // The bytes of the current token are gone; the position to return the
    // input to is now the scanner's.
    scanPos_ = tokenStart_ = buffer_.get();
    lineStart_ = nullptr;
    markStart_ = markEnd_ = buffer_.get();
    fillEnd_ = buffer_.get() + tail;
    fillEnd_ += input_.Read(fillEnd_, static_cast<std::size_t>(bufferEnd_ - fillEnd_));
    windowEnd_ = fillEnd_ == bufferEnd_ ? LastLineStart() : fillEnd_;
    heldByte_ = *windowEnd_;
    *windowEnd_ = 0;
}

// With the buffer full, the window ends after the last line feed, so that no
// token is cut; the first and the last byte are not examined.
unsigned char* TParser::LastLineStart()
{
    for (unsigned char* p = bufferEnd_ - 2; p > buffer_.get(); --p)
        if (*p == '\n')
            return p + 1;
    Fail(rtl::SLineTooLong);
}

// Blanks, the indentation of lines above all, are read eight bytes at a
// time: a run stops at the first other byte, the sentinel included. A
// carriage return is a blank like any other; only a line feed ends a line.
// The most common run, a line end and the next line's indentation, is
// taken at once; SkipBlankRun takes any other.
void TParser::SkipWhitespace()
{
    unsigned char* p = scanPos_;
    p += *p == '\r';
    if (*p == '\n') {
        ++line_;
        lineStart_ = ++p;
        std::size_t run;
        do {
            run = BlanksAt(p);
            p += run;
        } while (run == WordRead);
    }
    scanPos_ = p;
    if (*p <= ' ')
        SkipBlankRun();
}

void TParser::SkipBlankRun()
{
    unsigned char* p = scanPos_;
    for (;;) {
        const unsigned char c = *p;
        if (c == ' ') {
            p += BlanksAt(p);
            continue;
        }
        if (c > ' ')
            break;
        if (c == '\n') {
            ++line_;
            lineStart_ = p + 1;
        } else if (c == 0) {
            scanPos_ = p;
            Refill();
            p = scanPos_;
            if (*p == 0)
                break;
            continue;
        }
        ++p;
    }
    scanPos_ = p;
}

TTokenKind TParser::ScanToken()
{
    unsigned char* p = scanPos_;
    tokenStart_ = p;
    floatSuffix_ = 0;
    const unsigned char c = *p;
    if (Is(c, ccIdentStart)) {
        do
            ++p;
        while (Is(*p, ccIdentChar));
        scanPos_ = p;
        kind_ = tkIdentifier;
        CheckNameEnd();
    } else if (Is(c, ccSymbol)) {
        if (c >= 0x80 && utf8_) [[unlikely]] {
            ScanUtf8Name();
        } else {
            scanPos_ = p + 1;
            kind_ = c;
        }
    } else if (c == '\'' || c == '#') {
        if (UnicodeStrings())
            ScanUnicodeString();
        else
            ScanString();
    } else if (c == '$') {
        do
            ++p;
        while (Is(*p, ccHexDigit));
        scanPos_ = p;
        kind_ = tkInteger;
    } else if (c == 0) {
        kind_ = tkEndOfInput;
    } else {
        ScanNumber();
    }
    return kind_;
}

// Where strings are Unicode, a byte beyond ASCII right after an identifier is
// taken for a character of its name: in a UTF-8 text the name goes on over
// letters and digits beyond ASCII, in a text of the code page it fails.
void TParser::CheckNameEnd()
{
    if (*scanPos_ >= 0x80 && UnicodeStrings()) [[unlikely]] {
        if (!utf8_)
            Fail(rtl::SNonAsciiIdentifier);
        scanPos_ = NameEnd(scanPos_);
    }
}

// The character of a UTF-8 text at p, of a name or not; fails when its bytes
// are not well formed. Sets its length.
char32_t TParser::Utf8CharAt(const unsigned char* p, std::size_t& length) const
{
    char32_t code = 0;
    length = rtl::Utf8CharAt(View(p, windowEnd_), 0, code);
    if (length == 0)
        Fail(rtl::SInvalidNameEncoding, "UTF-8");
    return code;
}

// Where the name that goes on at p ends: over ASCII letters, digits and "_",
// and in a UTF-8 text over letters and digits beyond ASCII; any other
// character beyond ASCII fails.
unsigned char* TParser::NameEnd(unsigned char* p) const
{
    for (;;) {
        if (Is(*p, ccIdentChar)) {
            ++p;
            continue;
        }
        if (*p < 0x80 || !utf8_)
            return p;
        std::size_t length = 0;
        const char32_t code = Utf8CharAt(p, length);
        if (rtl::UnicodeClassOf(code) == rtl::TUnicodeClass::Other)
            Fail(rtl::SNotNameCharacter, CodePointText(code));
        p += length;
    }
}

// Whether a name starts at p: an ASCII letter or "_", or in a UTF-8 text a
// letter beyond ASCII. A digit cannot start one, and any other character
// beyond ASCII fails.
bool TParser::AtNameStart(const unsigned char* p) const
{
    if (*p < 0x80 || !utf8_)
        return Is(*p, ccIdentStart);
    std::size_t length = 0;
    const char32_t code = Utf8CharAt(p, length);
    const rtl::TUnicodeClass cls = rtl::UnicodeClassOf(code);
    if (cls == rtl::TUnicodeClass::Other)
        Fail(rtl::SNotNameCharacter, CodePointText(code));
    return cls == rtl::TUnicodeClass::Letter;
}

// A token of a UTF-8 text that starts beyond ASCII: a name that starts with
// a letter.
void TParser::ScanUtf8Name()
{
    if (!AtNameStart(tokenStart_))
        Fail(rtl::SIdentifierExpected);
    scanPos_ = NameEnd(tokenStart_);
    kind_ = tkIdentifier;
}

// The shape is not checked here ("1-2" and "1.2.3" are tokens); AsInteger
// and AsFloat do that.
void TParser::ScanNumber()
{
    unsigned char* p = scanPos_ + 1;
    while (Is(*p, ccDigit))
        ++p;
    kind_ = tkInteger;
    const unsigned char* digitsEnd = p;
    while (Is(*p, ccNumberTail))
        ++p;
    if (p != digitsEnd)
        kind_ = tkFloat;
    if (Is(*p, ccSuffix)) {
        floatSuffix_ = static_cast<char>(*p++);
        kind_ = tkFloat;
    }
    scanPos_ = p;
}

// Walks the pieces of the string literal at tokenStart_, quoted ("'a''b'")
// and coded ("#13"), handing every code to onCode and every byte inside
// quotes to onQuotedByte (then the end of its piece to onQuotedEnd), and
// returns the end of the literal. Codes are accumulated as signed 32-bit
// values that wrap around.
template <class OnCode, class OnQuotedByte, class OnQuotedEnd>
unsigned char* TParser::WalkString(OnCode&& onCode, OnQuotedByte&& onQuotedByte, OnQuotedEnd&& onQuotedEnd) const
{
    unsigned char* p = tokenStart_;
    for (;;) {
        if (*p == '\'') {
            ++p;
            for (;;) {
                const unsigned char c = *p;
                if (c == 0 || c == '\r' || c == '\n')
                    Fail(rtl::SInvalidString);
                ++p;
                if (c == '\'') {
                    if (*p != '\'')
                        break;
                    ++p;
                }
                onQuotedByte(c);
            }
            onQuotedEnd();
        } else if (*p == '#') {
            ++p;
            std::uint32_t code = 0;
            while (Is(*p, ccDigit))
                code = code * 10 + (*p++ - '0');
            onCode(static_cast<std::int32_t>(code));
        } else {
            return p;
        }
    }
}

// A narrow literal is decoded over its own source bytes, which are never
// fewer than the decoded ones; a wide one goes into wideValue_. The most
// common literal, one quoted piece without a doubled quote, is its own
// decoded bytes.
void TParser::ScanString()
{
    const unsigned char* end = tokenStart_ + 1;
    if (*tokenStart_ == '\'') {
        while (!Is(*end, ccQuoteEnd))
            ++end;
        if (*end == '\'' && end[1] != '\'' && end[1] != '#') {
            stringStart_ = tokenStart_ + 1;
            stringEnd_ = const_cast<unsigned char*>(end);
            scanPos_ = stringEnd_ + 1;
            kind_ = tkString;
            return;
        }
    }
    std::size_t count = 0;
    bool wide = false;
    const auto measure = [&](std::int32_t code) {
        ++count;
        wide = wide || code > 255;
    };
    const auto pieceEnd = [] {};
    scanPos_ = WalkString(measure, measure, pieceEnd);
    if (!wide) {
        MarkColumns(tokenStart_, scanPos_);
        unsigned char* out = tokenStart_;
        const auto putByte = [&](std::int32_t code) { *out++ = static_cast<unsigned char>(code); };
        WalkString(putByte, putByte, pieceEnd);
        stringStart_ = tokenStart_;
        stringEnd_ = out;
        kind_ = tkString;
        return;
    }
    wideValue_.resize(count);
    char16_t* out = wideValue_.data();
    const auto putUnit = [&](std::int32_t code) { *out++ = static_cast<char16_t>(code); };
    WalkString(putUnit, putUnit, pieceEnd);
    kind_ = tkWideString;
}

// Decodes the literal into wideValue_ in one walk; an ASCII result is then
// written over the literal's own source bytes, which are never fewer.
void TParser::ScanUnicodeString()
{
    wideValue_.clear();
    quoted_.clear();
    scanPos_ = WalkString([this](std::int32_t code) { wideValue_ += static_cast<char16_t>(code); },
                          [this](unsigned char byte) { quoted_ += static_cast<char>(byte); },
                          [this] { AppendQuoted(); });
    if (std::any_of(wideValue_.begin(), wideValue_.end(), [](char16_t unit) { return unit >= 0x80; })) {
        kind_ = tkWideString;
        return;
    }
    MarkColumns(tokenStart_, scanPos_);
    unsigned char* out = tokenStart_;
    for (char16_t unit : wideValue_)
        *out++ = static_cast<unsigned char>(unit);
    stringStart_ = tokenStart_;
    stringEnd_ = out;
    kind_ = tkString;
}

// The bytes of one quoted piece, as characters of the text's encoding.
void TParser::AppendQuoted()
{
    if (std::all_of(quoted_.begin(), quoted_.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        wideValue_.append(quoted_.begin(), quoted_.end());
    } else {
        const std::optional<std::u16string> units = utf8_ ? rtl::Utf8ToUtf16(quoted_) : codePage_->ToUtf16(quoted_);
        if (!units && utf8_)
            Fail(rtl::SInvalidEncoding, "UTF-8");
        if (!units)
            Fail(rtl::SInvalidEncoding,
                 rtl::MakeTableText(rtl::SCodePageName, static_cast<int>(codePage_->Number())));
        wideValue_ += *units;
    }
    quoted_.clear();
}

void TParser::FailExpected(TTokenKind kind) const
{
    switch (kind) {
    case tkIdentifier:
        Fail(rtl::SIdentifierExpected);
    case tkString:
    case tkWideString:
        Fail(rtl::SStringExpected);
    case tkInteger:
    case tkFloat:
        Fail(rtl::SNumberExpected);
    default:
        Fail(rtl::SCharExpected, std::string(1, static_cast<char>(kind)));
    }
}

void TParser::RequireWord(std::string_view word) const
{
    if (!WordIs(word))
        Fail(rtl::SSymbolExpected, word);
}

char TParser::NextOnLine() const
{
    const unsigned char* p = scanPos_;
    while (*p != 0 && *p != '\n' && *p <= ' ')
        ++p;
    return *p == '\n' ? 0 : static_cast<char>(*p);
}

std::int32_t TParser::AsInteger() const
{
    const std::string_view text = AsText();
    std::int32_t value = 0;
    if (!ParseInteger(text, value))
        rtl::Raise<rtl::EConvertError>(rtl::SInvalidInteger, text);
    return value;
}

std::string_view TParser::NumberText() const
{
    return View(tokenStart_, floatSuffix_ != 0 ? scanPos_ - 1 : scanPos_);
}

long double TParser::AsFloat() const
{
    const std::string_view text = NumberText();
    if (const auto value = rtl::TextToFloat(text))
        return *value;
    rtl::Raise<rtl::EConvertError>(rtl::SInvalidFloat, text);
}

std::string_view TParser::AsDottedName()
{
    Require(tkIdentifier);
    while (*scanPos_ == '.') {
        ++scanPos_;
        if (!AtNameStart(scanPos_))
            Fail(rtl::SIdentifierExpected);
        scanPos_ = NameEnd(scanPos_);
    }
    CheckNameEnd();
    return AsText();
}

void TParser::ReadHexBlock(rtl::TStream& stream)
{
    SkipWhitespace();
    std::array<unsigned char, 256> scratch;
    while (*scanPos_ != '}') {
        // The sentinel stops a pair cut by the window end like any non-digit.
        std::size_t count = 0;
        for (; count < scratch.size(); ++count, scanPos_ += 2) {
            const unsigned high = HexValues[scanPos_[0]];
            const unsigned low = HexValues[scanPos_[1]];
            if ((high | low) == NotHex)
                break;
            scratch[count] = static_cast<unsigned char>(high << 4 | low);
        }
        if (count == 0)
            FailAt(scanPos_, rtl::MakeTableText(rtl::SInvalidBinary));
        stream.WriteBuffer(scratch.data(), count);
        SkipWhitespace();
    }
    Advance();
}

// The message names the line alone; the place adds the column.
void TParser::FailAt(const unsigned char* at, const rtl::TableText& text) const
{
    rtl::EParserError error(text, rtl::FormatStr(rtl::SParseError, rtl::FormatTable(text), line_));
    error.SetPlace(rtl::TextPlace{line_, ColumnOf(at)});
    throw error;
}

std::size_t TParser::CharactersIn(const unsigned char* begin, const unsigned char* end) const
{
    const std::string_view bytes = View(begin, end);
    if (utf8_)
        return rtl::Utf8CharacterCount(bytes);
    if (const rtl::CodePage* codePage = codePage_ != nullptr ? codePage_ : columnCodePage_)
        return codePage->CharacterCount(bytes);
    return bytes.size();
}

std::int32_t TParser::ColumnOf(const unsigned char* at) const
{
    if (markLine_ == line_ && markEnd_ <= at)
        return markEndCount_ + 1 + static_cast<std::int32_t>(CharactersIn(markEnd_, at));
    if (markLine_ == line_ && markStart_ <= at)
        return markStartCount_ + 1 + static_cast<std::int32_t>(CharactersIn(markStart_, at));
    if (lineStart_ == nullptr || lineStart_ > at)
        return 1;
    return 1 + static_cast<std::int32_t>(CharactersIn(lineStart_, at));
}

// Called before the bytes from `from` to `to` change or move.
void TParser::MarkColumns(const unsigned char* from, const unsigned char* to)
{
    markStartCount_ = ColumnOf(from) - 1;
    markEndCount_ = markStartCount_ + static_cast<std::int32_t>(CharactersIn(from, to));
    markStart_ = from;
    markEnd_ = to;
    markLine_ = line_;
}

}  // namespace formconv
