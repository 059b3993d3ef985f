// The lexer of the text form: splits it into tokens through a 4096-byte window
// over the input stream, counting lines so that every error names its line
// and the column where its token starts.
#pragma once

#include "rtl/AsciiCase.h"
#include "rtl/CodePage.h"
#include "rtl/Raise.h"
#include "rtl/Stream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace formconv {

// The kind of a token. Codes 1 to 5 name the multi-byte tokens; every other
// code is a single-character token whose kind is the character's own byte
// (40 for "(", 61 for "="). Bytes 1 to 32 are blanks, so they never clash.
using TTokenKind = std::uint8_t;
constexpr TTokenKind tkEndOfInput = 0;
constexpr TTokenKind tkIdentifier = 1;
// A string literal is tkString while all its characters fit the narrow
// string: bytes 0-255 when strings are bytes, ASCII when they are Unicode.
constexpr TTokenKind tkString = 2;
constexpr TTokenKind tkInteger = 3;
constexpr TTokenKind tkFloat = 4;
constexpr TTokenKind tkWideString = 5;

class TParser {
public:
    // Reads the first token, so it fails like Advance. The input must outlive
    // the lexer. Strings are bytes: a "#" code below 256 and a byte inside
    // quotes are bytes, and only a code above 255 makes a literal wide.
    // A text that begins with a UTF-8 byte-order mark is read as UTF-8
    // instead, its strings Unicode, and its names may hold letters and
    // digits beyond ASCII (not a digit first), as their UTF-8 bytes.
    explicit TParser(rtl::TStream& input);
    // Strings are Unicode: a "#" code is a UTF-16 unit, the bytes inside
    // quotes are characters of the code page (of UTF-8 after a byte-order
    // mark), and a literal with any character beyond ASCII is wide. An
    // identifier that runs into a byte beyond ASCII fails clearly, except in
    // a UTF-8 text.
    TParser(rtl::TStream& input, const rtl::CodePage& codePage);
    // Moves the input back to the first byte of the current token.
    ~TParser();
    TParser(const TParser&) = delete;
    TParser& operator=(const TParser&) = delete;

    // Skips blanks, reads the next token and returns its kind. Once the end of
    // the input is current it stays current.
    TTokenKind Advance()
    {
        if (scanPos_[0] == ' ' && scanPos_[1] > ' ')
            ++scanPos_;
        else if (scanPos_[0] <= ' ')
            SkipWhitespace();
        return ScanToken();
    }
    // With an identifier current that the symbol follows between single
    // blanks ("Name = value", the most common line): reads the token after
    // the symbol and returns the identifier's text, valid until the next
    // Advance. Else returns an empty text and stays.
    std::string_view TakeNameBefore(char symbol)
    {
        const unsigned char* p = scanPos_;
        if (kind_ != tkIdentifier || p[0] != ' ' || p[1] != static_cast<unsigned char>(symbol) || p[2] != ' '
            || p[3] <= ' ')
            return {};
        const std::string_view name = AsText();
        scanPos_ += 3;
        ScanToken();
        return name;
    }
    TTokenKind Kind() const { return kind_; }
    // The suffix letter of a tkFloat token as written ("C", "c", "D", "d",
    // "S", "s"), 0 when there is none.
    char FloatSuffix() const { return floatSuffix_; }
    std::int32_t Line() const { return line_; }
    // The line and the column of the current token's first character. A
    // column counts characters from 1, a tab one like any other: of UTF-8
    // after a byte-order mark, else of the code page the strings are read
    // in or the one given to CountColumnsIn, else bytes.
    rtl::TextPlace Place() const { return {line_, ColumnOf(tokenStart_)}; }
    // Where strings are bytes, the code page whose characters columns count.
    void CountColumnsIn(const rtl::CodePage& codePage) { columnCodePage_ = &codePage; }
    // Whether strings are Unicode: asked for, or the text began with a UTF-8
    // byte-order mark.
    bool UnicodeStrings() const { return utf8_ || codePage_ != nullptr; }
    // The byte that follows the current token and the blanks after it on
    // the same line; 0 when the line or the input ends first.
    char NextOnLine() const;

    // Each fails with EParserError unless the current token is as asked.
    void Require(TTokenKind kind) const
    {
        if (kind_ != kind)
            FailExpected(kind);
    }
    void RequireWord(std::string_view word) const;
    // True for a tkIdentifier equal to the word, ASCII letters without case.
    bool WordIs(std::string_view word) const { return kind_ == tkIdentifier && rtl::SameTextAscii(AsText(), word); }

    // The text of the current token, valid until the next Advance: the
    // decoded bytes of a tkString, the source bytes of every other kind (a
    // tkFloat's suffix letter included).
    std::string_view AsText() const
    {
        const unsigned char* start = kind_ == tkString ? stringStart_ : tokenStart_;
        const unsigned char* end = kind_ == tkString ? stringEnd_ : scanPos_;
        return {reinterpret_cast<const char*>(start), static_cast<std::size_t>(end - start)};
    }
    // "-" and decimal digits, or "$" and 1 to 8 hexadecimal digits; fails
    // with EConvertError.
    std::int32_t AsInteger() const;
    // The text without its suffix letter, read with the current decimal
    // separator; fails with EConvertError.
    long double AsFloat() const;
    // The decoded units of the current tkWideString.
    const std::u16string& AsWideText() const { return wideValue_; }
    // The current identifier extended over directly following ".identifier"
    // parts ("Form1.Button1"); valid until the next Advance.
    std::string_view AsDottedName();
    // With "{" current: appends the bytes written as hexadecimal digit pairs
    // up to the closing "}" to the stream; the "}" is then current.
    void ReadHexBlock(rtl::TStream& stream);

    // Raises EParserError with the text of the string id, its directives
    // filled from the arguments, and the current line; its place is the
    // current token's.
    template <class... Args>
    [[noreturn]] void Fail(rtl::StringId id, const Args&... args) const
    {
        FailAt(tokenStart_, rtl::MakeTableText(id, args...));
    }

private:
    [[noreturn]] void FailAt(const unsigned char* at, const rtl::TableText& text) const;
    std::int32_t ColumnOf(const unsigned char* at) const;
    std::size_t CharactersIn(const unsigned char* begin, const unsigned char* end) const;
    void MarkColumns(const unsigned char* from, const unsigned char* to);
    [[noreturn]] void FailExpected(TTokenKind kind) const;
    void Start();
    void SkipWhitespace();
    void SkipBlankRun();
    // Reads the token that starts at the scanner, which stands on no blank.
    TTokenKind ScanToken();
    void Refill();
    unsigned char* LastLineStart();
    void CheckNameEnd();
    char32_t Utf8CharAt(const unsigned char* p, std::size_t& length) const;
    unsigned char* NameEnd(unsigned char* p) const;
    bool AtNameStart(const unsigned char* p) const;
    void ScanUtf8Name();
    void ScanNumber();
    void ScanString();
    void ScanUnicodeString();
    void AppendQuoted();
    template <class OnCode, class OnQuotedByte, class OnQuotedEnd>
    unsigned char* WalkString(OnCode&& onCode, OnQuotedByte&& onQuotedByte, OnQuotedEnd&& onQuotedEnd) const;
    std::string_view NumberText() const;

    rtl::TStream& input_;
    std::unique_ptr<unsigned char[]> buffer_;
    unsigned char* bufferEnd_;
    unsigned char* fillEnd_;     // one past the last byte read from the input
    unsigned char* windowEnd_;   // holds the NUL sentinel while scanning
    unsigned char heldByte_ = 0; // the byte the sentinel replaced
    unsigned char* scanPos_;
    unsigned char* tokenStart_;
    // The decoded bytes of a tkString, within its source bytes.
    unsigned char* stringStart_;
    unsigned char* stringEnd_;
    std::int32_t line_ = 1;
    unsigned char* lineStart_ = nullptr;
    // A string decoded over its own bytes changes the line, and a refill
    // moves its start away: the characters of the current line before the
    // marks are counted while the bytes are still the line's own. On line
    // markLine_, markStart_ stands where the decoded string starts (or the
    // window), markEnd_ where its source ends.
    const unsigned char* markStart_ = nullptr;
    const unsigned char* markEnd_ = nullptr;
    std::int32_t markStartCount_ = 0;
    std::int32_t markEndCount_ = 0;
    std::int32_t markLine_ = 0;
    const rtl::CodePage* columnCodePage_ = nullptr;
    TTokenKind kind_ = tkEndOfInput;
    char floatSuffix_ = 0;
    std::u16string wideValue_;
    bool utf8_ = false;
    // Where strings are Unicode, the code page of their quoted bytes (unused
    // once utf8_ is set); null where strings are bytes.
    const rtl::CodePage* codePage_ = nullptr;
    // The bytes of the quoted piece being decoded.
    std::string quoted_;
};

}  // namespace formconv
