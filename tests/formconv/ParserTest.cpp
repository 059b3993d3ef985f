/*
 * Checks the lexer TParser: how it splits form text into tokens, decodes literals, converts
 * numbers and places its errors. A parser stands on its first token as soon as it is constructed;
 * Advance moves it on by one, and the accessors describe the token it stands on. Scan, and
 * ScanError and ScanErrorPlace built on it, run a whole text through one parser, while other tests
 * step a parser by hand to see its state between tokens. Several texts are sized around the
 * parser's 4096-byte window, so that tokens, lines and columns are checked across refills.
 * Expected messages are Japanese and carry the line number for syntax errors, but not for failed
 * number conversions.
 */
#include "formconv/Parser.h"

#include "rtl/DecimalSeparator.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace formconv;

namespace {

// A token as the tests compare it. A character token has its byte as its kind, unsigned, so the
// byte 0x82 is kind 0x82 and not a negative char.
struct Token {
    int kind;
    std::string text;
    bool operator==(const Token&) const = default;
};

// Lets GoogleTest print a token readably when a comparison fails; it is found by
// argument-dependent lookup because it shares Token's namespace.
std::ostream& operator<<(std::ostream& out, const Token& token)
{
    return out << "{" << token.kind << ", \"" << token.text << "\"}";
}

// Every token of the text up to and including the end of the input.
std::vector<Token> Scan(std::string_view text)
{
    rtl::TMemoryStream input(text);
    TParser parser(input);
    std::vector<Token> tokens;
    for (;;) {
        // Recorded before the first Advance, since the constructor has already read the first
        // token. The text is copied into a string of its own, so the list outlives the parser.
        tokens.push_back({parser.Kind(), std::string(parser.AsText())});
        if (parser.Kind() == tkEndOfInput)
            return tokens;
        parser.Advance();
    }
}

// The message of the EParserError that scanning the whole text raises.
std::string ScanError(std::string_view text)
{
    try {
        // The parser is constructed inside Scan and so inside this try, which means an error in
        // the very first token is caught too.
        Scan(text);
    } catch (const rtl::EParserError& e) {
        return e.Message();
    }
    // Matches no expected message, so a text that wrongly scans to its end shows up in the failed
    // comparison.
    return "(no error)";
}

// Where the EParserError that scanning the whole text raises places it.
std::pair<std::int32_t, std::int32_t> ScanErrorPlace(std::string_view text)
{
    try {
        Scan(text);
    } catch (const rtl::EParserError& e) {
        // The place is a variant, and only its TextPlace alternative has a line and a column; for
        // another alternative get_if gives null and the result falls through to 0, 0.
        if (const auto* place = std::get_if<rtl::TextPlace>(&e.Place()))
            return {place->line, place->column};
    }
    // Lines and columns count from 1, so this pair can't be mistaken for a real place.
    return {0, 0};
}

// The token that ends each expected list below; its text is empty.
const Token End{tkEndOfInput, ""};

TEST(Parser, SplitsTokensOfEveryKind)
{
    struct Case {
        std::string text;
        std::vector<Token> tokens;
    };
    // The lexer is lenient about numbers: "1-2", "1.2.3" and "1e" are each one float token, and
    // "-" or "$" alone is an integer token. They fail only when converted. A "#" without digits is
    // the character 0, while a NUL byte in the text itself ends the input.
    const Case cases[] = {
        {"", {End}},
        {" \t\r\n\x01", {End}},
        {"Form1 _a9.b", {{tkIdentifier, "Form1"}, {tkIdentifier, "_a9"}, {'.', "."}, {tkIdentifier, "b"}, End}},
        {"=(){}[]<>,+:", {{'=', "="}, {'(', "("}, {')', ")"}, {'{', "{"}, {'}', "}"}, {'[', "["}, {']', "]"},
                          {'<', "<"}, {'>', ">"}, {',', ","}, {'+', "+"}, {':', ":"}, End}},
        {"\x82\xA0", {{0x82, "\x82"}, {0xA0, "\xA0"}, End}},
        {"''", {{tkString, ""}, End}},
        {"''''", {{tkString, "'"}, End}},
        {"'a'#13#10'b'", {{tkString, "a\r\nb"}, End}},
        {"'a' 'b'", {{tkString, "a"}, {tkString, "b"}, End}},
        {"#", {{tkString, std::string(1, '\0')}, End}},
        {"#65#066'\x82\xA0'x", {{tkString, "AB\x82\xA0"}, {tkIdentifier, "x"}, End}},
        {"12 -7 $FF $ -", {{tkInteger, "12"}, {tkInteger, "-7"}, {tkInteger, "$FF"}, {tkInteger, "$"},
                           {tkInteger, "-"}, End}},
        {"12.5 1E5 -3e-2 7d 1.5c 2S 1-2 1.2.3 1e -x", {{tkFloat, "12.5"}, {tkFloat, "1E5"}, {tkFloat, "-3e-2"},
                                                       {tkFloat, "7d"}, {tkFloat, "1.5c"}, {tkFloat, "2S"},
                                                       {tkFloat, "1-2"}, {tkFloat, "1.2.3"}, {tkFloat, "1e"},
                                                       {tkInteger, "-"}, {tkIdentifier, "x"}, End}},
        {std::string("a\0b c", 5), {{tkIdentifier, "a"}, End}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scan(c.text), c.tokens) << c.text;
}

TEST(Parser, StaysAtTheEndOfTheInput)
{
    rtl::TMemoryStream input("x");
    TParser parser(input);
    // Advance returns the kind of the token it arrives at, the same value Kind gives afterwards.
    // Further calls at the end are allowed and change nothing.
    EXPECT_EQ(parser.Advance(), tkEndOfInput);
    EXPECT_EQ(parser.Advance(), tkEndOfInput);
    EXPECT_EQ(parser.Kind(), tkEndOfInput);
}

TEST(Parser, DecodesWideLiteralsUnitByUnit)
{
    // A quoted byte is zero-extended; a code keeps its low 16 bits.
    rtl::TMemoryStream input("#65#256 '\xE9'#12354 #65601#300");
    TParser parser(input);
    EXPECT_EQ(parser.Kind(), tkWideString);
    // The code 256 doesn't fit a byte, which makes the whole literal wide, the 65 before it
    // included.
    EXPECT_EQ(parser.AsWideText(), std::u16string({65, 256}));
    // For a wide literal AsText gives the source as written, not the decoded characters.
    EXPECT_EQ(parser.AsText(), "#65#256");
    EXPECT_EQ(parser.Advance(), tkWideString);
    EXPECT_EQ(parser.AsWideText(), std::u16string({233, 12354}));
    EXPECT_EQ(parser.Advance(), tkWideString);
    // 65601 is 0x10041, whose low 16 bits are 0x41, or 65. The 300 beside it is what makes this
    // literal wide.
    EXPECT_EQ(parser.AsWideText(), std::u16string({65, 300}));
}

// A byte-order mark at the start makes strings Unicode and is no token;
// anywhere else its bytes are character tokens as any byte beyond ASCII.
TEST(Parser, AByteOrderMarkMakesStringsUnicode)
{
    // After the mark quoted bytes are read as UTF-8, so the bytes C3 A9 and the code 233 both give
    // U+00E9. The last literal, 65 and 66, is ASCII and stays narrow.
    rtl::TMemoryStream marked("\xEF\xBB\xBFobject 'a' #233 '\xC3\xA9' #65#66");
    TParser parser(marked);
    EXPECT_TRUE(parser.UnicodeStrings());
    EXPECT_TRUE(parser.WordIs("object"));
    EXPECT_EQ(parser.Advance(), tkString);
    EXPECT_EQ(parser.AsText(), "a");
    EXPECT_EQ(parser.Advance(), tkWideString);
    EXPECT_EQ(parser.AsWideText(), u"\u00E9");
    EXPECT_EQ(parser.Advance(), tkWideString);
    EXPECT_EQ(parser.AsWideText(), u"\u00E9");
    EXPECT_EQ(parser.Advance(), tkString);
    EXPECT_EQ(parser.AsText(), "AB");

    rtl::TMemoryStream plain("object");
    EXPECT_FALSE(TParser(plain).UnicodeStrings());
    // With a blank in front, the three bytes of the mark come out as three character tokens.
    EXPECT_EQ(Scan(" \xEF\xBB\xBF"), (std::vector<Token>{{0xEF, "\xEF"}, {0xBB, "\xBB"}, {0xBF, "\xBF"}, End}));
}

// Asked for Unicode strings, the lexer reads quoted bytes in the code page
// and "#" codes as UTF-16 units; a literal is narrow only while it is ASCII.
TEST(Parser, UnicodeStringsOfTheCodePage)
{
    const rtl::CodePage shiftJis = rtl::CodePage::FromNumber(932);
    // In code page 932 the bytes 82 A0 are the one character U+3042. The code 200 is taken as
    // U+00C8, not as a byte of the code page, and 65601 keeps its low 16 bits, 65, so that literal
    // ends up ASCII and narrow.
    rtl::TMemoryStream input("'\x82\xA0'#65 #200 'ab'#13 #65601");
    TParser parser(input, shiftJis);
    EXPECT_TRUE(parser.UnicodeStrings());
    EXPECT_EQ(parser.Kind(), tkWideString);
    EXPECT_EQ(parser.AsWideText(), u"\u3042A");
    EXPECT_EQ(parser.Advance(), tkWideString);
    EXPECT_EQ(parser.AsWideText(), u"\u00C8");
    EXPECT_EQ(parser.Advance(), tkString);
    EXPECT_EQ(parser.AsText(), "ab\r");
    EXPECT_EQ(parser.Advance(), tkString);
    EXPECT_EQ(parser.AsText(), "A");
}

// The first byte after a token on its line tells "inline X: TX" from a
// property called inline.
TEST(Parser, LooksAtTheNextByteOnTheLine)
{
    rtl::TMemoryStream input("inline \t X\ninline\n= 1\ninline .Width");
    TParser parser(input);
    EXPECT_EQ(parser.NextOnLine(), 'X');
    parser.Advance();
    parser.Advance();
    EXPECT_EQ(parser.NextOnLine(), 0);
    parser.Advance();
    parser.Advance();
    parser.Advance();
    EXPECT_EQ(parser.NextOnLine(), '.');
    EXPECT_EQ(parser.Line(), 4);
    parser.Advance();
    parser.Advance();
    // Nothing follows "Width", so the end of the input gives 0 just as a line end does.
    EXPECT_EQ(parser.NextOnLine(), 0);
}

TEST(Parser, NumberSuffixesAndConversions)
{
    // The texts below write their fractions with a point, so the separator is held at '.' while
    // this test runs.
    const rtl::DecimalSeparatorGuard dot('.');
    rtl::TMemoryStream input("1.5c 7d -3e-2 12 2.5S");
    TParser parser(input);
    EXPECT_EQ(parser.FloatSuffix(), 'c');
    // The suffix stays part of the token's text, though AsFloat leaves it out of the number.
    // FloatSuffix gives it in the case it was written in, as the 'S' below shows.
    EXPECT_EQ(parser.AsText(), "1.5c");
    EXPECT_EQ(parser.AsFloat(), 1.5L);
    parser.Advance();
    EXPECT_EQ(parser.FloatSuffix(), 'd');
    EXPECT_EQ(parser.AsFloat(), 7.0L);
    parser.Advance();
    EXPECT_EQ(parser.FloatSuffix(), 0);
    // EXPECT_EQ compares exactly, so the conversion has to round to the same long double as the
    // compiler does for this literal.
    EXPECT_EQ(parser.AsFloat(), -0.03L);
    parser.Advance();
    EXPECT_EQ(parser.FloatSuffix(), 0);
    EXPECT_EQ(parser.AsInteger(), 12);
    parser.Advance();
    EXPECT_EQ(parser.FloatSuffix(), 'S');
    EXPECT_EQ(parser.AsFloat(), 2.5L);
}

TEST(Parser, IntegersInDecimalAndHexadecimal)
{
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Decimal values must lie in the signed 32-bit range, while hexadecimal ones are taken as a
    // 32-bit pattern: $80000000 is the smallest integer and $FFFFFFFF is -1. The smallest value is
    // spelled -2147483647 - 1 because 2147483648 doesn't fit an int literal.
    const Case good[] = {
        {"0", 0}, {"-0", 0}, {"007", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"$FF", 255}, {"$ff", 255}, {"$7FFFFFFF", 2147483647}, {"$80000000", -2147483647 - 1},
        {"$FFFFFFFF", -1}, {"$0000000A", 10},
    };
    for (const Case& c : good) {
        rtl::TMemoryStream input(c.text);
        EXPECT_EQ(TParser(input).AsInteger(), c.value) << c.text;
    }
    // Three ways to fail: out of range (2147483648 is one too many, and $123456789 has nine
    // digits), no digits at all ("-", "$"), and float tokens ("1.5", "1e"), which AsInteger
    // doesn't round or cut.
    const char* bad[] = {"2147483648", "-2147483649", "99999999999999999999", "-", "$", "$123456789", "1.5", "1e"};
    for (const char* text : bad) {
        rtl::TMemoryStream input(text);
        TParser parser(input);
        try {
            parser.AsInteger();
            ADD_FAILURE() << text;
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(text) + "' は整数ではありません");
        }
    }
}

TEST(Parser, FloatsThatDoNotConvertNameTheirTextWithoutSuffix)
{
    const rtl::DecimalSeparatorGuard dot('.');
    struct Case {
        const char* text;
        const char* shown;
    };
    // The message shows the text that was to be converted, so "1ec" is reported as "1e". "1e99999"
    // is well formed but beyond the range of a long double.
    const Case cases[] = {{"1e", "1e"}, {"1.2.3", "1.2.3"}, {"1-2", "1-2"}, {"1e99999", "1e99999"},
                          {"1ec", "1e"}, {"-s", "-"}};
    for (const Case& c : cases) {
        rtl::TMemoryStream input(c.text);
        TParser parser(input);
        try {
            parser.AsFloat();
            ADD_FAILURE() << c.text;
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(c.shown) + "' は浮動小数点数ではありません");
        }
    }
}

TEST(Parser, DottedNamesHaveNoBlanksAroundTheirDots)
{
    rtl::TMemoryStream input("Form1.Button1.Font x");
    TParser parser(input);
    EXPECT_EQ(parser.AsDottedName(), "Form1.Button1.Font");
    // AsDottedName leaves the parser on the last part of the name, not after it, so one Advance is
    // still needed to reach "x".
    EXPECT_EQ(parser.Kind(), tkIdentifier);
    parser.Advance();
    EXPECT_EQ(parser.AsText(), "x");

    // After a dot an identifier must follow at once; a blank, a digit and the end of the text each
    // give the same error.
    for (const char* text : {"Form1. Button1", "Form1.1", "Form1."}) {
        rtl::TMemoryStream bad(text);
        TParser parser(bad);
        try {
            parser.AsDottedName();
            ADD_FAILURE() << text;
        } catch (const rtl::EParserError& e) {
            EXPECT_EQ(e.Message(), "1 行で識別子が必要です") << text;
        }
    }
}

TEST(Parser, RequireNamesWhatWasExpected)
{
    struct Case {
        const char* text;
        TTokenKind kind;
        const char* message;
    };
    // Both string kinds share one message, and so do both number kinds. A character kind is shown
    // in doubled quotes.
    const Case cases[] = {
        {"x", tkString, "文字列が必要です"},
        {"x", tkWideString, "文字列が必要です"},
        {"x", tkInteger, "数値が必要です"},
        {"x", tkFloat, "数値が必要です"},
        {"1", tkIdentifier, "識別子が必要です"},
        {"x", '=', "''='' が必要です"},
        {"\n\n,", ']', "'']'' が必要です"},
    };
    for (const Case& c : cases) {
        rtl::TMemoryStream input(c.text);
        TParser parser(input);
        try {
            parser.Require(c.kind);
            ADD_FAILURE() << c.text;
        } catch (const rtl::EParserError& e) {
            const std::string line = c.text[0] == '\n' ? "3" : "1";
            EXPECT_EQ(e.Message(), line + " 行で" + c.message) << c.text;
        }
    }
    rtl::TMemoryStream input("x");
    EXPECT_NO_THROW(TParser(input).Require(tkIdentifier));
}

TEST(Parser, WordsCompareOnlyAsciiLettersWithoutCase)
{
    rtl::TMemoryStream input("oBjEcT objects 'object'");
    TParser parser(input);
    EXPECT_TRUE(parser.WordIs("OBJECT"));
    // RequireWord checks the current token without consuming it, so the Advance below is what
    // moves on to "objects".
    EXPECT_NO_THROW(parser.RequireWord("Object"));
    parser.Advance();
    // The whole word has to match; "objects" merely begins with it.
    EXPECT_FALSE(parser.WordIs("OBJECT"));
    try {
        parser.RequireWord("OBJECT");
        ADD_FAILURE();
    } catch (const rtl::EParserError& e) {
        // The message spells the word as the caller passed it, not as the text has it.
        EXPECT_EQ(e.Message(), "1 行でOBJECT が必要です");
    }
    parser.Advance();
    // A quoted string is never a word, even when its content matches.
    EXPECT_FALSE(parser.WordIs("object"));
}

TEST(Parser, SyntaxErrorsNameTheirLine)
{
    struct Case {
        std::string text;
        const char* message;
    };
    // A literal must close on its own line: a carriage return, a line feed or the end of the text
    // leaves it open. A carriage return breaks a literal although it doesn't raise the line count.
    const Case cases[] = {
        {"'abc\r\nx'", "1 行で文字列定数が不正です"},
        {"x\n'abc\ny'", "2 行で文字列定数が不正です"},
        {"\n\n'abc", "3 行で文字列定数が不正です"},
        {"'a' + 'b", "1 行で文字列定数が不正です"},
        {"'a\rb'", "1 行で文字列定数が不正です"},
        // A carriage return alone does not end a line.
        {"a\rb\r'c", "1 行で文字列定数が不正です"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanError(c.text), c.message) << c.text;
}

// A long text whose lines end at every position of the 4096-byte window:
// every token comes out whole, on its own line number, after many refills.
TEST(Parser, TokensAndLinesSurviveRefills)
{
    std::string text;
    std::vector<Token> expected;
    std::vector<int> lines;
    for (int i = 0; i < 2000; ++i) {
        // The lengths of name and value repeat every 37 and every 53 lines, so line ends keep
        // shifting against the window. Line i = 40, for example, has a name with 3 x's, a value of
        // 40 v's and the code 72, an "H".
        const std::string name = "Name" + std::to_string(i) + std::string(i % 37, 'x');
        const std::string value = std::string(i % 53, 'v');
        text += "  " + name + " = '" + value + "'#" + std::to_string(i % 200 + 32) + "\r\n";
        expected.push_back({tkIdentifier, name});
        expected.push_back({'=', "="});
        // The codes run from 32 to 231, so each fits a byte and the literal stays a narrow
        // tkString.
        expected.push_back({tkString, value + static_cast<char>(i % 200 + 32)});
        // Three tokens on each line, all with the same line number, which counts from 1.
        lines.insert(lines.end(), 3, i + 1);
    }
    // Guards the test itself: with a shorter text the window would be refilled too seldom to prove
    // anything.
    ASSERT_GT(text.size(), 20u * 4096);
    rtl::TMemoryStream input(text);
    TParser parser(input);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ((Token{parser.Kind(), std::string(parser.AsText())}), expected[i]) << i;
        ASSERT_EQ(parser.Line(), lines[i]) << i;
        parser.Advance();
    }
    EXPECT_EQ(parser.Kind(), tkEndOfInput);
    // The last line ends in a line feed, so the end of the input lies on the line after it.
    EXPECT_EQ(parser.Line(), 2001);
}

// Line ends of either kind and indentation of any depth, however they
// fall across the window: tokens and their lines come out the same.
TEST(Parser, IndentationOfAnyDepthAcrossRefills)
{
    for (const char* lineEnd : {"\r\n", "\n"}) {
        std::string text;
        for (int i = 0; i < 3000; ++i)
            text += std::string(static_cast<std::size_t>(i % 23), ' ') + "N" + std::to_string(i) + lineEnd;
        rtl::TMemoryStream input(text);
        TParser parser(input);
        for (int i = 0; i < 3000; ++i) {
            ASSERT_EQ(parser.AsText(), "N" + std::to_string(i)) << i;
            ASSERT_EQ(parser.Line(), i + 1) << i;
            parser.Advance();
        }
        EXPECT_EQ(parser.Kind(), tkEndOfInput);
    }
}

TEST(Parser, LinesEndAtLineFeedsOnly)
{
    struct Case {
        std::string text;
        int line;
    };
    // The line count rises with line feeds alone: "\r\r\n" is one line end, and a lone "\r" is a
    // blank. The long runs of blanks check that skipping them loses no line feed before or after.
    const Case cases[] = {
        {"a\r\n" + std::string(20, ' ') + "b", 2},
        {"a\n\n\n" + std::string(9, ' ') + "b", 4},
        {"a\r\r\n b", 2},
        {"a\r b", 1},
        {"a\r\n\t b", 2},
        {"a\r\n" + std::string(8, ' ') + "\r\n   b", 3},
        {"a \r\n  \r b", 2},
    };
    for (const Case& c : cases) {
        rtl::TMemoryStream input(c.text);
        TParser parser(input);
        EXPECT_EQ(parser.Advance(), tkIdentifier);
        EXPECT_EQ(parser.AsText(), "b");
        EXPECT_EQ(parser.Line(), c.line) << c.text;
    }
}

// "Name = value" goes to the value at once, keeping the name's text; any
// other spacing, or another token, leaves the lexer where it stands.
TEST(Parser, TakesANameBeforeASymbolBetweenSingleBlanks)
{
    struct Case {
        const char* text;
        const char* name;
        const char* current;
    };
    const Case cases[] = {
        {"Left = 12", "Left", "12"},
        {"Left = 'a b'", "Left", "a b"},
        {"Left = = 1", "Left", "="},
        {"Left =1", "", "Left"},
        {"Left  = 1", "", "Left"},
        {"Left = \r\n1", "", "Left"},
        {"Left = ", "", "Left"},
        {"Left : 1", "", "Left"},
        {"12 = 1", "", "12"},
        {"'a' = 1", "", "a"},
    };
    for (const Case& c : cases) {
        rtl::TMemoryStream input(c.text);
        TParser parser(input);
        // An empty result means nothing was taken and the parser still stands on its token. A
        // value on the next line or a missing value counts as not taken, as "Left = \r\n1" and
        // "Left = " show.
        EXPECT_EQ(parser.TakeNameBefore('='), c.name) << c.text;
        EXPECT_EQ(parser.AsText(), c.current) << c.text;
        EXPECT_EQ(parser.Line(), 1) << c.text;
    }
}

TEST(Parser, ErrorLinesAreCountedAcrossRefills)
{
    std::string text;
    // Each line is 13 bytes, so the 13000 bytes before the open string span more than three
    // windows.
    for (int i = 0; i < 1000; ++i)
        text += "  Left = 10\r\n";
    EXPECT_EQ(ScanError(text + "  Caption = 'oops\r\n"), "1001 行で文字列定数が不正です");
}

TEST(Parser, WindowHoldsLinesOfUpTo4094BytesAndTextsOfUpTo4095)
{
    // 4095 bytes without a line feed fit the buffer with room to spare.
    EXPECT_EQ(Scan(std::string(4095, 'a')), (std::vector<Token>{{tkIdentifier, std::string(4095, 'a')}, End}));
    // A full buffer needs a line feed in its bytes 1 to 4094.
    const std::string line4094(4094, 'b');
    // The text has 4105 bytes, so the first window is full. Its line feed is byte 4094, counting
    // from 0, the last place that is accepted; the rest comes in with the next refill.
    EXPECT_EQ(Scan(line4094 + "\nnext\r\nlast"),
              (std::vector<Token>{{tkIdentifier, line4094}, {tkIdentifier, "next"}, {tkIdentifier, "last"}, End}));

    struct Case {
        std::string text;
        const char* message;
    };
    const Case tooLong[] = {
        {std::string(4096, 'a'), "1 行で行が長すぎます"},
        {std::string(4095, 'a') + "\n" + "x", "1 行で行が長すぎます"},
        {"\n" + std::string(4095, 'a'), "1 行で行が長すぎます"},
        {std::string(3000, ' ') + "\r" + std::string(3000, ' '), "1 行で行が長すぎます"},
        // Found on the line the scanner stands on when the long line comes in.
        {"a\n" + std::string(4095, 'b') + "\n", "2 行で行が長すぎます"},
        {std::string(100, '\n') + std::string(5000, 'c'), "101 行で行が長すぎます"},
    };
    // A failure shows the text's size, as the texts run to thousands of bytes.
    for (const Case& c : tooLong)
        EXPECT_EQ(ScanError(c.text), c.message) << c.text.size();
}

TEST(Parser, ReadsHexBlocksIntoAStream)
{
    struct Case {
        std::string text;
        std::string bytes;
    };
    std::string longBlock = "{";
    std::string longBytes;
    // Writes the low byte of i as two digits: 300 gives 300 / 16 % 16 = 2 and 300 % 16 = 12, so
    // "2C", which is 300 - 256 = 44. A line break after every 32 pairs keeps lines short, while
    // the block as a whole is longer than one window.
    for (int i = 0; i < 3000; ++i) {
        static const char digits[] = "0123456789ABCDEF";
        longBlock += {digits[i / 16 % 16], digits[i % 16]};
        longBytes += static_cast<char>(i);
        if (i % 32 == 31)
            longBlock += "\r\n    ";
    }
    longBlock += "}";
    const Case cases[] = {
        {"{ 0A1B 2c }", "\x0A\x1B\x2C"},
        {"{}", ""},
        {"{\r\n  FF\r\n  00 }", std::string("\xFF\0", 2)},
        // More than 256 pairs in one run.
        {"{" + std::string(1200, 'a') + "}", std::string(600, '\xAA')},
        {longBlock, longBytes},
    };
    for (const Case& c : cases) {
        rtl::TMemoryStream input(c.text + " next");
        TParser parser(input);
        rtl::TMemoryStream block;
        // Called with the parser on "{", it leaves the parser on "}", so the caller's next Advance
        // goes on behind the block.
        parser.ReadHexBlock(block);
        EXPECT_EQ(block.View(), c.bytes) << c.text;
        EXPECT_EQ(parser.Kind(), '}');
        EXPECT_EQ(parser.Advance(), tkIdentifier);
    }
    // The two digits of a byte must stand together, so "0 A" fails as an odd count does. Blanks
    // and line ends are allowed between pairs only, and the block must be closed.
    for (const char* text : {"{ ABC }", "{ 0G }", "{ 0A", "{", "{ 0A, 0B }", "{\n\n 0 A }"}) {
        rtl::TMemoryStream input(text);
        TParser parser(input);
        rtl::TMemoryStream block;
        try {
            parser.ReadHexBlock(block);
            ADD_FAILURE() << text;
        } catch (const rtl::EParserError& e) {
            // For the text "{" this reads the terminating NUL, which is still within the literal.
            const std::string line = text[1] == '\n' ? "3" : "1";
            EXPECT_EQ(e.Message(), line + " 行でバイナリ値が不正です") << text;
        }
    }
}

TEST(Parser, DestructionReturnsTheInputToTheCurrentToken)
{
    std::string text;
    for (int i = 0; i < 800; ++i)
        text += "  Caption = 'line " + std::to_string(i) + "'\r\n";
    const std::string tail = "'It''s' rest";
    text += tail;
    rtl::TMemoryStream input(text);
    {
        TParser parser(input);
        // AsText is the decoded literal, so the doubled quote of the source is compared as a
        // single one.
        while (parser.Kind() != tkString || parser.AsText() != "It's")
            parser.Advance();
    }
    // The stream gives the literal again as written, not as decoded.
    EXPECT_EQ(input.Position(), static_cast<std::int64_t>(text.size() - tail.size()));
    // Exactly the seven bytes of the literal as written, without a terminating NUL; the string
    // below is therefore built with its size.
    char again[7];
    input.ReadBuffer(again, sizeof again);
    EXPECT_EQ(std::string(again, sizeof again), "'It''s'");

    rtl::TMemoryStream shortInput("object  X");
    {
        TParser parser(shortInput);
        parser.Advance();
    }
    // Offset 8 is the "X" itself: six letters and both blanks are behind it.
    EXPECT_EQ(shortInput.Position(), 8);
}

}  // namespace

// Columns count bytes here (no code page is given): a tab is one. A string
// decoded over its own bytes, and a refill of the window, leave the columns
// of the line as written.
TEST(Parser, ErrorsNameTheColumnWhereTheirTokenStarts)
{
    // Columns count from 1 in the source as written. In "x = 'a'#13'b' + 'open" the first literal
    // takes columns 5 to 13, the plus is at 15 and the open quote at 17, although the decoded
    // string has only three characters.
    struct Case {
        const char* what;
        std::string text;
        std::int32_t line, column;
    } const cases[] = {
        {"the first character", "'open", 1, 1},
        {"the last character", "a b\n  c '", 2, 5},
        {"after a tab", "\t'open", 1, 2},
        {"after a decoded string", "x = 'a'#13'b' + 'open", 1, 17},
        {"after a doubled quote", "x = 'a''b' 'open", 1, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanErrorPlace(c.text), std::make_pair(c.line, c.column)) << c.what;

    // The failing line inside the first window of 4096 bytes, across its
    // end, and first in the next one.
    for (std::size_t length = 4030; length < 4092; ++length) {
        const std::string text = "x\n" + std::string(length, 'x') + "\n  x 'open\n";
        EXPECT_EQ(ScanErrorPlace(text), std::make_pair(3, 5)) << length;
    }
}

TEST(Parser, ABinaryValueFailsAtItsFirstByteThatIsNoDigit)
{
    rtl::TMemoryStream input("{\n  0A0B\n  0C?D\n}");
    TParser parser(input);
    rtl::TMemoryStream bytes;
    try {
        parser.ReadHexBlock(bytes);
        ADD_FAILURE();
    } catch (const rtl::EParserError& e) {
        // The place is that of the "?", behind two blanks and "0C", and not that of the opening
        // brace.
        const auto* place = std::get_if<rtl::TextPlace>(&e.Place());
        // Stops the test here when the error has no text place, since the next lines dereference
        // the pointer.
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->line, 3);
        EXPECT_EQ(place->column, 5);
    }
}
