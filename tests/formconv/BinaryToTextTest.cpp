/*
 * Checks the conversion of binary form streams into form text, in the classic, Unicode and UTF-8
 * styles, down to the exact bytes. The streams are put together in memory from tags, counted names
 * and little-endian numbers, and the output is compared with text written out by hand. Single
 * values travel as the property "P" of a small root object, whose frame is cut away again before
 * the comparison. Failing streams are held to their message and to the text that came out before
 * the failure. The last tests cover the resource header in front of a stream and the search for
 * features of newer designers.
 */
#include "ErrorMessage.h"
#include "StreamBytes.h"

#include "formconv/FormConversion.h"
#include "formconv/ResourceHeader.h"
#include "formconv/ValueTag.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringTable.h"

#include <gtest/gtest.h>

#include <limits>

using namespace formconv;
using namespace streambytes;
using errormessage::MessageOf;

namespace {

// Code page 932 has double-byte characters, so it decides where a string may be cut into lines.
const rtl::CodePage ShiftJis = rtl::CodePage::FromNumber(932);
// With this page the tests expect a line of a string to end at any byte, also between two bytes
// that form one character in page 932.
const rtl::CodePage SingleByte = rtl::CodePage::FromNumber(0);

// The expected messages come from the same string table as the program's own, so these tests hold
// whatever the wording is.
const std::string ReadError = rtl::LoadStr(rtl::SReadError);
const std::string InvalidValue = rtl::LoadStr(rtl::SInvalidPropertyValue);
const std::string InvalidFormat = rtl::LoadStr(rtl::SInvalidImage);

// An exception passes through to the caller and the partial output is lost with it. Tests that
// need that output use ConvertFailing.
std::string Convert(const std::string& stream, const rtl::CodePage& codePage = ShiftJis,
                    TFormStyle style = TFormStyle::Classic)
{
    rtl::TMemoryStream input(stream);
    rtl::TMemoryStream output;
    BinaryFormToText(input, output, codePage, style);
    return output.ToString();
}

// Converts and returns the message of the failure, with the text written
// before it.
struct Failure {
    std::string message;
    std::string text;
};

Failure ConvertFailing(const std::string& stream)
{
    // Both streams live outside the try block, so what was written before the failure can still be
    // read in the handler. Only read errors are caught: an exception of another kind leaves the
    // function and fails the test.
    rtl::TMemoryStream input(stream);
    rtl::TMemoryStream output;
    try {
        BinaryFormToText(input, output, ShiftJis);
    } catch (const rtl::EReadError& e) {
        return {e.Message(), output.ToString()};
    }
    // A conversion that succeeds gives a message no case expects, so the comparison in the test
    // fails and shows the text.
    return {"(no exception)", output.ToString()};
}

// A root object "Form1: TForm1" with the given property records and children.
std::string Form(const std::string& properties, const std::string& children = "")
{
    // The first 0 is an empty property name and ends the property list; the second ends the list
    // of children. With both arguments empty the root object therefore still closes properly. The
    // records passed in must be complete, or these zeros would be read as part of them.
    return Join({"TPF0", Short("TForm1"), Short("Form1"), properties, 0, children, 0});
}

// Line breaks written "\n" in an expectation stand for CR LF.
std::string Crlf(std::string_view text)
{
    std::string out;
    // Bytes other than the line feed are copied unchanged, so an expectation must not hold "\r\n"
    // itself: it would come out with two carriage returns.
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// The text of one value in the property "P" of the root object (level 1).
std::string ValueText(const std::string& value, const rtl::CodePage& codePage = ShiftJis,
                      TFormStyle style = TFormStyle::Classic)
{
    // The value is the only property and there are no children, so whatever stands between the
    // frame's head and tail is the value's text. A value that starts on a line of its own
    // therefore begins with a line break, right after "P = ".
    const std::string text = Convert(Form(Short("P") + value), codePage, style);
    const std::string head = std::string(style == TFormStyle::Utf8 ? "\xEF\xBB\xBF" : "") + "object Form1: TForm1\r\n  P = ";
    const std::string tail = "\r\nend\r\n";
    // The length is tested first, so that head and tail cannot overlap in a short text and the
    // lengths subtracted below do not wrap around. A text with another frame is returned whole
    // behind a mark, which makes the comparison fail and shows it.
    if (text.size() < head.size() + tail.size() || text.compare(0, head.size(), head) != 0
        || text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return "(unexpected frame) " + text;
    return text.substr(head.size(), text.size() - head.size() - tail.size());
}

std::string Hex(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned: a negative char would give a negative index after the
    // shift. For example 0xFF gives 15 and 15, "FF".
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

// Repeats a piece of text, where Repeat takes a single byte: Times("#9", 64) is the text of 64 tab
// characters.
std::string Times(std::string_view piece, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

struct ValueCase {
    // The tag byte with its payload, as it follows the property name in the stream.
    std::string value;
    // The expected text, with "\n" for a line break; ExpectValueTexts passes it through Crlf.
    std::string text;
};

void ExpectValueTexts(const std::vector<ValueCase>& cases, const rtl::CodePage& codePage = ShiftJis,
                      TFormStyle style = TFormStyle::Classic)
{
    // A failed case does not stop the others. The value is printed with its unprintable bytes
    // escaped, since most rows could not be told apart by their text alone.
    for (const ValueCase& c : cases)
        EXPECT_EQ(ValueText(c.value, codePage, style), Crlf(c.text)) << testing::PrintToString(c.value);
}

}  // namespace

TEST(BinaryToText, WritesScalarValues)
{
    // Integers are signed: the byte 0xF8 is 248 - 256 = -8. A set is a row of counted names closed
    // by an empty one, so a lone 0 after the tag is the empty set.
    ExpectValueTexts({
        {Join({tgInt8, 0xF8}), "-8"},
        {Join({tgInt16, Int16(300)}), "300"},
        {Join({tgInt32, Int32(INT32_MIN)}), "-2147483648"},
        {Join({tgNull}), "Null"},
        {Join({tgIdent, Short("alClient")}), "alClient"},
        {Join({tgFalse}), "False"},
        {Join({tgTrue}), "True"},
        {Join({tgNil}), "nil"},
        {Join({tgSet, 0}), "[]"},
        {Join({tgSet, Short("akLeft"), 0}), "[akLeft]"},
        {Join({tgSet, Short("akLeft"), Short("akTop"), Short("akRight"), 0}), "[akLeft, akTop, akRight]"},
    });
}

TEST(BinaryToText, WritesNumbersWithFifteenDigitsAndTheirSuffix)
{
    // Fifteen significant digits are kept: 1234567890123456 has sixteen and is rounded to
    // 1.23456789012346E15, while 1E15 already needs the exponent. Small numbers change form
    // between 0.0001 and 0.00001. A single shows what its 32 bits really hold, hence
    // 0.100000001490116 for 0.1f. Currency is written as its stored integer without scaling, so
    // -12500 stays -12500. An infinity is written without its sign.
    ExpectValueTexts({
        {Join({tgExtended, Extended(1.5L)}), "1.5"},
        {Join({tgExtended, Extended(100.0L)}), "100"},
        {Join({tgExtended, Extended(0.0001L)}), "0.0001"},
        {Join({tgExtended, Extended(0.00001L)}), "1E-5"},
        {Join({tgExtended, Extended(1E15L)}), "1E15"},
        {Join({tgExtended, Extended(123456789012345.0L)}), "123456789012345"},
        {Join({tgExtended, Extended(1234567890123456.0L)}), "1.23456789012346E15"},
        {Join({tgExtended, Extended(-2.5L)}), "-2.5"},
        {Join({tgExtended, Extended(0.0L)}), "0"},
        {Join({tgExtended, Extended(0x8000000000000000, 0xFFFF)}), "INF"},
        {Join({tgExtended, Extended(0xC000000000000000, 0x7FFF)}), "NAN"},
        {Join({tgSingle, Single(0.1f)}), "0.100000001490116s"},
        {Join({tgSingle, Single(2.5f)}), "2.5s"},
        {Join({tgCurrency, Int64(-12500)}), "-12500c"},
        {Join({tgCurrency, Int64(25000)}), "25000c"},
        {Join({tgCurrency, Int64(1234567890123456789)}), "1.23456789012346E18c"},
        {Join({tgDate, Double(45000.25)}), "45000.25d"},
        {Join({tgDate, Double(0)}), "0d"},
    });
}

TEST(BinaryToText, WritesStringsWithCodesForControlBytesAndApostrophes)
{
    // An apostrophe is not doubled but leaves the quotes as #39, and a run is opened only when it
    // has bytes: "It's" gives 'It'#39's', two apostrophes give #39#39 with no empty quotes. The
    // count of a wide string is in units of two bytes: 0x42, 0x30 is the unit 0x3042, written
    // #12354. Units below 256 that are not control characters or apostrophes are written as one
    // quoted byte, as 0xE9 is.
    ExpectValueTexts({
        {Join({tgString, 0}), "''"},
        {Join({tgString, Short("It's")}), "'It'#39's'"},
        {Join({tgString, Short("a\tb")}), "'a'#9'b'"},
        {Join({tgString, Short("\r\n")}), "#13#10"},
        {Join({tgString, Short("''")}), "#39#39"},
        {Join({tgString, Short("\x93\xFA\x96\x7B")}), "'\x93\xFA\x96\x7B'"},
        {Join({tgLongString, Int32(3), "abc"}), "'abc'"},
        {Join({tgLongString, Int32(0)}), "''"},
        {Join({tgWideString, Int32(0)}), "''"},
        {Join({tgWideString, Int32(3), 'a', 0, 0x42, 0x30, 'b', 0}), "'a'#12354'b'"},
        {Join({tgWideString, Int32(4), 0xE9, 0, '\'', 0, 9, 0, 0xFF, 0xFF}), "'\xE9'#39#9#65535"},
    });
}

// A code at every place of a string of up to 20 bytes and of the lengths
// about the line's 64, and bytes of 128 and more beside it, which are quoted.
TEST(BinaryToText, FindsTheCodesOfAStringAtEveryPlace)
{
    // No length is above 64, so each text stays on one line and needs no " +". The lengths add up
    // to 433 places; with three codes at each place and one string of spaces per length that makes
    // 1324 cases.
    std::vector<std::size_t> lengths{31, 32, 33, 63, 64};
    for (std::size_t length = 1; length <= 20; ++length)
        lengths.push_back(length);
    std::vector<ValueCase> cases;
    for (const std::size_t length : lengths) {
        for (std::size_t at = 0; at < length; ++at) {
            // The apostrophe, the highest control byte and the zero byte. The zero also shows that
            // a string ends by its count and not at the first zero.
            for (const auto& [byte, code] : {std::pair{'\'', "#39"}, {'\x1F', "#31"}, {'\0', "#0"}}) {
                // The filler 0x9F is above 127 and must stay quoted. In code page 932 it would be
                // a lead byte, which is why these cases run with page 0.
                std::string bytes(length, '\x9F');
                bytes[at] = byte;
                const std::string before(at, '\x9F'), after(length - at - 1, '\x9F');
                // An empty side gets no quotes. With length 3 and the code at place 1 the text is
                // one quoted byte, the code, one quoted byte; at place 0 it starts with the code.
                cases.push_back({Join({tgString, Short(bytes)}), (before.empty() ? "" : "'" + before + "'") + code +
                                                                     (after.empty() ? "" : "'" + after + "'")});
            }
        }
        // The space, 0x20, directly follows the last control byte and must not become a code.
        cases.push_back({Join({tgString, Short(std::string(length, ' '))}), "'" + std::string(length, ' ') + "'"});
    }
    ExpectValueTexts(cases, rtl::CodePage::FromNumber(0));
}

TEST(BinaryToText, SplitsStringsIntoLinesOf64Bytes)
{
    const std::string a63 = Repeat('a', 63);
    const std::string a64 = Repeat('a', 64);
    // The long form counts its bytes in 32 bits, while a short string has one length byte and ends
    // at 255.
    const auto string = [](const std::string& s) { return Join({tgLongString, Int32(static_cast<std::int32_t>(s.size())), s}); };
    // Up to 64 bytes stay behind "P = "; from 65 on the string starts on a line of its own and
    // each line but the last ends with " +". The limit counts bytes of the string, not characters
    // of the text, so 64 tabs fill one line with 128 characters. In the row of 130 bytes 0x81, the
    // first line would hold "a" and 63 of them, an odd run, so one moves on and 62 stay. The next
    // 64 are whole pairs, and 62 + 64 + 4 = 130.
    ExpectValueTexts({
        {string(a64), "'" + a64 + "'"},
        {string(a64 + "b"), "\n    '" + a64 + "' +\n    'b'"},
        {string(Repeat('a', 70)), "\n    '" + a64 + "' +\n    'aaaaaa'"},
        {string(a64 + a64 + "bc"), "\n    '" + a64 + "' +\n    '" + a64 + "' +\n    'bc'"},
        // A code at position 64 ends the line like any byte.
        {string(a63 + "\tb"), "\n    '" + a63 + "'#9 +\n    'b'"},
        {string(a63 + "'b"), "\n    '" + a63 + "'#39 +\n    'b'"},
        {string(Repeat('\t', 64) + "a"), "\n    " + Times("#9", 64) + " +\n    'a'"},
        // A double-byte character that would straddle the end moves whole.
        {string(a63 + "\x82\xA0" "b"), "\n    '" + a63 + "' +\n    '\x82\xA0" "b'"},
        // Lead bytes before the end are counted: an even run ends a character.
        {string(Repeat('a', 62) + "\x81\x81\x81\x81" "b"),
         "\n    '" + Repeat('a', 62) + "\x81\x81' +\n    '\x81\x81" "b'"},
        // A run of lead bytes over several lines is counted on from the
        // line before: odd at the first end, even at the second.
        {string("a" + Repeat('\x81', 130)),
         "\n    'a" + Repeat('\x81', 62) + "' +\n    '" + Repeat('\x81', 64) + "' +\n    '" + Repeat('\x81', 4) + "'"},
        // The run before a moved character may be left empty.
        {string(Repeat('\x01', 63) + "\x82\xA0"), "\n    " + Times("#1", 63) + "'' +\n    '\x82\xA0'"},
    });
    // Without a double-byte code page every position may end a line.
    ExpectValueTexts({{string(a63 + "\x82\xA0" "b"), "\n    '" + a63 + "\x82' +\n    '\xA0" "b'"}}, SingleByte);
}

TEST(BinaryToText, SplitsWideStringsTestingTheCodePageBytesAtTheSamePosition)
{
    const auto wide = [](std::u16string_view units) {
        // The count is the number of units, not of bytes; each unit then follows with its low byte
        // first.
        std::string bytes = Join({tgWideString, Int32(static_cast<std::int32_t>(units.size()))});
        for (char16_t u : units)
            bytes += LittleEndian(u, 2);
        return bytes;
    };
    const std::u16string a63(63, u'a');
    const std::string n63 = Repeat('a', 63);
    // A character written as a code, such as U+3042, may end a line, but a quoted unit whose two
    // code page bytes would be cut moves on. In the last row U+3042 takes bytes 1 and 2, the
    // letters take 3 to 63, and byte 64 is the first of the two for U+00A7. The line therefore
    // gives up one unit, and that is unit 64, the "b", not U+00A7 itself.
    ExpectValueTexts({
        {wide(a63 + u"ab"), "\n    '" + n63 + "a' +\n    'b'"},
        {wide(a63 + u"\u3042b"), "\n    '" + n63 + "'#12354 +\n    'b'"},
        // U+00A7 is the two bytes 81 98 in code page 932: its unit moves on.
        {wide(a63 + u"\u00A7b"), "\n    '" + n63 + "' +\n    '\xA7" "b'"},
        // Position 64 of the converted text, not of the units, is tested: the
        // first unit takes two bytes there, so "b" stands on a second byte.
        {wide(u"\u3042" + std::u16string(61, u'a') + u"\u00A7bc"),
         "\n    #12354'" + Repeat('a', 61) + "\xA7' +\n    'bc'"},
    });
    // The string of the third row again: without double-byte characters U+00A7 keeps its place as
    // unit 64.
    ExpectValueTexts({{wide(a63 + u"\u00A7b"), "\n    '" + n63 + "\xA7' +\n    'b'"}}, SingleByte);
}

TEST(BinaryToText, WritesBinaryBlocksWith32BytesALine)
{
    const auto block = [](const std::string& bytes) {
        return Join({tgBinary, Int32(static_cast<std::int32_t>(bytes.size())), bytes});
    };
    std::string bytes;
    // Since 37 is odd, the products differ from each other in their low byte for the first 256
    // steps. A lost, doubled or shifted byte among these 70 would therefore show in the text.
    for (int i = 0; i < 70; ++i)
        bytes += static_cast<char>(i * 37);
    // The break comes with the 32nd byte, not after it: 31 bytes stay behind the brace, while 32
    // already start on a line of their own. The closing brace follows the last byte directly. The
    // 70 bytes make lines of 32, 32 and 6. A negative count gives an empty block here, unlike the
    // counts of strings, which fail.
    ExpectValueTexts({
        {block(""), "{}"},
        {Join({tgBinary, Int32(-5)}), "{}"},
        {block("\x0A\x0B\xFF"), "{0A0BFF}"},
        {block(bytes.substr(0, 31)), "{" + Hex(bytes.substr(0, 31)) + "}"},
        {block(bytes.substr(0, 32)), "{\n    " + Hex(bytes.substr(0, 32)) + "}"},
        {block(bytes.substr(0, 33)), "{\n    " + Hex(bytes.substr(0, 32)) + "\n    " + Hex(bytes.substr(32, 1)) + "}"},
        {block(bytes), "{\n    " + Hex(bytes.substr(0, 32)) + "\n    " + Hex(bytes.substr(32, 32)) + "\n    " + Hex(bytes.substr(64)) + "}"},
    });
}

TEST(BinaryToText, WritesListsAndCollectionsOneLevelDeeper)
{
    // A 0 where a tag is expected closes a list, and the closing bracket joins the last element's
    // line. In a collection an item may start with an integer, shown in brackets after "item", and
    // then its properties follow up to an empty name. So in the last row the three zeros after the
    // inner tgCollection and at the end close that empty collection, the item and the outer
    // collection.
    ExpectValueTexts({
        {Join({tgList, 0}), "()"},
        {Join({tgList, tgString, Short("ExtMemo1"), 0}), "(\n    'ExtMemo1')"},
        {Join({tgList, tgInt8, 1, tgList, tgInt8, 2, 0, tgList, 0, 0}), "(\n    1\n    (\n      2)\n    ())"},
        {Join({tgCollection, 0}), "<>"},
        {Join({tgCollection, tgList, 0, 0}), "<\n    item\n    end>"},
        {Join({tgCollection,
               tgList, Short("Name"), tgString, Short("one"), 0,
               tgInt16, Int16(-300), tgList, Short("Width"), tgInt8, 10, Short("Items"), tgCollection, 0, 0,
               0}),
         "<\n    item\n      Name = 'one'\n    end\n    item [-300]\n      Width = 10\n      Items = <>\n    end>"},
    });
}

// Prefix bit 2 marks an inline frame: "inline" stands for it, before
// "inherited", and the child position follows as for any object.
TEST(BinaryToText, WritesObjectHeadersWithInheritanceAndChildPositions)
{
    // The low bits of the prefix byte add up: 1 is inherited, 2 announces a child position, 4 is
    // inline. So 0xF3 is an inherited object with a position and 0xF7 has all three. The position
    // is a tagged integer before the class name and may be negative or of any width used here.
    // Without a prefix byte an object is a plain "object".
    const std::string children = Join({
        0xF3, tgInt8, 3, Short("TButton"), Short("Button1"), 0, 0,
        0xF1, Short("TPanel"), Short("Panel1"), 0, 0,
        0xF2, tgInt32, Int32(-70000), Short("TTimer"), 0, 0, 0,
        0xF4, Short("TLabel"), Short("Label1"), 0, 0,
        0xF6, tgInt8, 1, Short("TFrame2"), Short("Frame2"), 0, 0,
        0xF7, tgInt8, 2, Short("TFrame3"), Short("Frame3"), 0, 0,
        0xF5, Short("TFrame4"), Short("Frame4"), Short("Left"), tgInt8, 1, 0, 0,
    });
    // The position goes in brackets after the class. An object with an empty name loses the colon
    // too: "object TTimer [-70000]".
    EXPECT_EQ(Convert(Form("", children)), Crlf("object Form1: TForm1\n"
                                                 "  inherited Button1: TButton [3]\n  end\n"
                                                 "  inherited Panel1: TPanel\n  end\n"
                                                 "  object TTimer [-70000]\n  end\n"
                                                 "  inline Label1: TLabel\n  end\n"
                                                 "  inline Frame2: TFrame2 [1]\n  end\n"
                                                 "  inline Frame3: TFrame3 [2]\n  end\n"
                                                 "  inline Frame4: TFrame4\n    Left = 1\n  end\n"
                                                 "end\n"));
    // The first 0 is the empty object name, the other two end the properties and the children.
    EXPECT_EQ(Convert(Join({"TPF0", Short("TForm1"), 0, 0, 0})), Crlf("object TForm1\nend\n"));
}

// 64-bit integers and doubles are numbers like the others; a UTF-8 string is
// written exactly as the wide string of its characters.
TEST(BinaryToText, WritesTheValuesOfNewerDesigners)
{
    // The count of a UTF-8 string is in bytes: two characters of three bytes each and three dots
    // make 9. A character beyond 16 bits turns into its surrogate pair, two codes: U+1F600 is
    // #55357#56832. The line limit of 64 holds here as well.
    ExpectValueTexts({
        {Join({tgInt64, Int64(-5000000000)}), "-5000000000"},
        {Join({tgInt64, Int64(INT64_MAX)}), "9223372036854775807"},
        {Join({tgInt64, Int64(7)}), "7"},
        {Join({tgDouble, Double(1.5)}), "1.5"},
        {Join({tgDouble, Double(100)}), "100"},
        {Join({tgDouble, Double(0.1)}), "0.1"},
        {Join({tgUtf8String, Int32(0)}), "''"},
        {Join({tgUtf8String, Int32(9), "\xE5\x8D\xB0\xE5\x88\xB7..."}), "#21360#21047'...'"},
        {Join({tgUtf8String, Int32(6), "It's\r\n"}), "'It'#39's'#13#10"},
        {Join({tgUtf8String, Int32(4), "\xF0\x9F\x98\x80"}), "#55357#56832"},
        // "×" is a unit below 256: written as its byte, as a wide string's.
        {Join({tgUtf8String, Int32(3), "a\xC3\x97"}), "'a\xD7'"},
        {Join({tgUtf8String, Int32(70), Repeat('u', 70)}), "\n    '" + Repeat('u', 64) + "' +\n    'uuuuuu'"},
    });
}

// The Unicode style writes every unit beyond ASCII of a wide or UTF-8 string
// as a "#" code, and a whole extended value or double with a decimal point;
// strings of bytes and the other numbers are written as in the classic style.
TEST(BinaryToText, TheUnicodeStyleWritesAsTheNewerDesigners)
{
    // The limit for quoting is 127, so 0x7F stays in quotes and 0xD7 becomes #215. The point is
    // added only to a whole number written without an exponent: 100 becomes 100.0, while 1E20, INF
    // and NAN stay as they are. Numbers with a suffix do not get it.
    ExpectValueTexts({
        {Join({tgUtf8String, Int32(3), "a\xC3\x97"}), "'a'#215"},
        {Join({tgWideString, Int32(3), 0xD7, 0, 'b', 0, 0xFF, 0}), "#215'b'#255"},
        {Join({tgWideString, Int32(2), 0x42, 0x30, 0x7F, 0}), "#12354'\x7F'"},
        {Join({tgString, Short("caf\xE9")}), "'caf\xE9'"},
        {Join({tgExtended, Extended(100.0L)}), "100.0"},
        {Join({tgExtended, Extended(-3.0L)}), "-3.0"},
        {Join({tgExtended, Extended(0.0L)}), "0.0"},
        {Join({tgExtended, Extended(1.5L)}), "1.5"},
        {Join({tgExtended, Extended(1E20L)}), "1E20"},
        {Join({tgExtended, Extended(0x8000000000000000, 0x7FFF)}), "INF"},
        {Join({tgExtended, Extended(0xC000000000000000, 0xFFFF)}), "NAN"},
        {Join({tgDouble, Double(100)}), "100.0"},
        {Join({tgSingle, Single(2.0f)}), "2s"},
        {Join({tgDate, Double(2.0)}), "2d"},
        {Join({tgCurrency, Int64(20000)}), "20000c"},
        {Join({tgInt32, Int32(100000)}), "100000"},
    }, ShiftJis, TFormStyle::Unicode);
    // Quoted runs hold ASCII only there, so a line is never shortened to keep
    // a character whole: 64 units a line.
    const std::u16string wide = u"\u3042" + std::u16string(70, u'x');
    // The 71 units are U+3042 and 70 letters. A code counts as one unit, so the first line takes
    // it and 63 letters, and 7 letters are left.
    std::string bytes = Join({tgWideString, Int32(71)});
    for (char16_t unit : wide)
        bytes += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    EXPECT_EQ(ValueText(bytes, ShiftJis, TFormStyle::Unicode),
              Crlf("\n    #12354'" + Repeat('x', 63) + "' +\n    'xxxxxxx'"));
}

// A UTF-8 text writes every character as itself, but for control characters,
// the apostrophe and surrogates without their partner; a string of the code
// page's bytes is of its characters.
TEST(BinaryToText, TheUtf8TextWritesCharactersAsThemselves)
{
    // Writes each unit with its low byte first, behind a count of units, so a surrogate pair
    // counts as two.
    auto wide = [](std::u16string_view units) {
        std::string bytes = Join({tgWideString, Int32(static_cast<std::int32_t>(units.size()))});
        for (char16_t unit : units)
            bytes += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        return bytes;
    };
    // Whether a unit is a character depends on its neighbours: 0xD83D followed by 0xDE00 is
    // written as one character of four bytes, but either of them alone has no UTF-8 form and
    // becomes a code. Bytes of a tgString are decoded by the code page first, so 0xB1 comes out as
    // the three bytes of U+FF71.
    ExpectValueTexts({
        {Join({tgString, Short("abc")}), "'abc'"},
        {Join({tgString, Short("a'b\r\n")}), "'a'#39'b'#13#10"},
        {Join({tgUtf8String, Int32(3), "a\xC3\x97"}), "'a\xC3\x97'"},
        {Join({tgUtf8String, Int32(9), "Stra\xC3\x9F" "e\r\n"}), "'Stra\xC3\x9F" "e'#13#10"},
        {wide(u"\u5370'\u5237"), "'\xE5\x8D\xB0'#39'\xE5\x88\xB7'"},
        {wide(u"a\U0001F600"), "'a\xF0\x9F\x98\x80'"},
        {wide(std::u16string(u"a") + char16_t(0xD83D)), "'a'#55357"},
        {wide(std::u16string{char16_t(0xDE00), u'b'}), "#56832'b'"},
        // Shift-JIS bytes: 印刷 and a half-width katakana.
        {Join({tgString, Short("\x88\xF3\x8D\xFC\xB1")}), "'\xE5\x8D\xB0\xE5\x88\xB7\xEF\xBD\xB1'"},
        {Join({tgIdent, Short("clRed")}), "clRed"},
        {Join({tgExtended, Extended(100.0L)}), "100.0"},
    }, ShiftJis, TFormStyle::Utf8);
    // The byte 0x82 opens a double-byte character and nothing follows it. The conversion fails
    // instead of putting another character in its place.
    EXPECT_EQ(MessageOf<rtl::EConvertError>([] { Convert(Form(Short("P") + Join({tgString, Short("\x82")})), ShiftJis,
                                                         TFormStyle::Utf8); }),
              "文字列が コード ページ 932 として不正です");
    // 64 units a line; a surrogate pair is never cut.
    const std::string x63 = Repeat('x', 63);
    const std::u16string n63(63, u'x');
    // One unit is one place, whatever its length in UTF-8: the accented letter is unit 64 and
    // still fits, though it takes two bytes.
    EXPECT_EQ(ValueText(wide(n63 + u"\u00E9yz"), ShiftJis, TFormStyle::Utf8),
              Crlf("\n    '" + x63 + "\xC3\xA9' +\n    'yz'"));
    // The pair would be units 64 and 65, so the first line ends after 63 units and the pair opens
    // the next.
    EXPECT_EQ(ValueText(wide(n63 + u"\U0001F600z"), ShiftJis, TFormStyle::Utf8),
              Crlf("\n    '" + x63 + "' +\n    '\xF0\x9F\x98\x80z'"));
}

// Names in the Unicode style are characters: of UTF-8 bytes, written in the
// text's encoding; of other bytes, taken for the code page's. The classic
// style writes every name as its bytes.
TEST(BinaryToText, NamesBeyondAsciiAreWrittenAsTheirCharacters)
{
    const std::string zhe = "\xD0\x96";        // Ж in UTF-8
    const std::string zheSjis = "\x84\x47";    // and in Shift-JIS
    const std::string strasse = "Stra\xC3\x9F" "e";
    // Puts the name in each place where the text shows one: class, object, property, identifier
    // value and set element. One conversion so covers the five.
    auto form = [](const std::string& name) {
        return Join({"TPF0", Short("T" + name), Short(name), Short(name), tgIdent, Short(name), Short("S"), tgSet,
                     Short("a"), Short(name), 0, 0, 0});
    };
    // The same five places in the expected text. The name is passed in the encoding of the output,
    // which need not be that of the stream.
    auto text = [](const std::string& name) {
        return Crlf("object " + name + ": T" + name + "\n  " + name + " = " + name + "\n  S = [a, " + name
                    + "]\nend\n");
    };
    struct Case {
        std::string name;
        TFormStyle style;
        std::string written;
    };
    // UTF-8 is tried before the code page. D0 96 is valid UTF-8 and is taken as that, while 84 47
    // cannot be, since 0x84 never starts a UTF-8 character; it is read as code page 932. Both lead
    // to the same character, so the Utf8 and Unicode rows agree for the two spellings, and only
    // the classic rows keep the bytes apart.
    const Case cases[] = {
        {zhe, TFormStyle::Utf8, "\xEF\xBB\xBF" + text(zhe)},
        {zhe, TFormStyle::Unicode, text(zheSjis)},
        {zhe, TFormStyle::Classic, text(zhe)},
        {zheSjis, TFormStyle::Utf8, "\xEF\xBB\xBF" + text(zhe)},
        {zheSjis, TFormStyle::Unicode, text(zheSjis)},
        {zheSjis, TFormStyle::Classic, text(zheSjis)},
        {strasse, TFormStyle::Utf8, "\xEF\xBB\xBF" + text(strasse)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Convert(form(c.name), ShiftJis, c.style), c.written) << testing::PrintToString(c.name);

    // A name the code page cannot hold, or whose bytes are no characters of
    // it, or whose UTF-8 is longer than a length byte can tell.
    EXPECT_EQ(MessageOf<rtl::EConvertError>([&] { Convert(form(strasse), ShiftJis, TFormStyle::Unicode); }),
              "名前 T" + strasse + " の文字はコード ページ 932 にありません");
    // The first name met is the class, "TA" and a lead byte without its second byte, which neither
    // UTF-8 nor page 932 accepts.
    EXPECT_EQ(MessageOf<rtl::EConvertError>([&] { Convert(form("A\x82"), ShiftJis, TFormStyle::Utf8); }),
              "識別子が コード ページ 932 として不正です");
    // Half-width katakana: one byte of Shift-JIS, three of UTF-8.
    const std::string katakana85 = Repeat('\xB1', 85);
    // The 85 characters take 85 * 3 = 255 bytes, the most that one length byte can count.
    std::string utf8Katakana85;
    for (int i = 0; i < 85; ++i)
        utf8Katakana85 += "\xEF\xBD\xB1";
    EXPECT_EQ(Convert(Form(Short(katakana85) + Join({tgInt8, 1})), ShiftJis, TFormStyle::Utf8),
              "\xEF\xBB\xBF" + Crlf("object Form1: TForm1\n  " + utf8Katakana85 + " = 1\nend\n"));
    // One character more makes 86 * 3 = 258 bytes. The name fits the stream, where it has 86
    // bytes, but not the limit for its written form, so this is a write error and not a read
    // error.
    EXPECT_EQ(MessageOf<rtl::EWriteError>([&] {
                  Convert(Form(Short(katakana85 + "\xB1") + Join({tgInt8, 1})), ShiftJis, TFormStyle::Utf8);
              }),
              "名前 " + utf8Katakana85 + "\xEF\xBD\xB1 が長すぎます (255 バイトまで)");
}

TEST(BinaryToText, ConvertsAFormWithEveryKindOfValue)
{
    const std::string caption = "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x74\x83\x48\x81\x5B\x83\x80";  // 日本語のフォーム
    const std::string long70 = Repeat('x', 64) + "yyyyyy";
    // The order of the records is the order of the lines expected below. The nested values bring
    // their own closing zeros, as the list and the collection do, and Form adds the one that ends
    // the properties.
    const std::string properties = Join({
        Short("Left"), tgInt16, Int16(192),
        Short("Top"), tgInt8, 0xF8,
        Short("Width"), tgInt32, Int32(70000),
        Short("Caption"), tgString, Short(caption),
        Short("Color"), tgIdent, Short("clBtnFace"),
        Short("Font.Name"), tgString, Short("\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E"),
        Short("Enabled"), tgFalse,
        Short("Visible"), tgTrue,
        Short("PopupMenu"), tgNil,
        Short("Hint"), tgNull,
        Short("Scale"), tgExtended, Extended(1.5L),
        Short("Ratio"), tgSingle, Single(0.1f),
        Short("Price"), tgCurrency, Int64(25000),
        Short("Created"), tgDate, Double(45000.25),
        Short("Anchors"), tgSet, Short("akLeft"), Short("akTop"), 0,
        Short("Options"), tgSet, 0,
        Short("Lines.Strings"), tgList, tgString, Short("ExtMemo1"), tgLongString, Int32(70), long70, 0,
        Short("Title"), tgWideString, Int32(3), 'a', 0, 0x42, 0x30, 'b', 0,
        Short("Data"), tgBinary, Int32(3), 0x0A, 0x0B, 0xFF,
        Short("Items"), tgCollection,
            tgList, Short("Name"), tgString, Short("one"), 0,
            tgInt8, 3, tgList, Short("Width"), tgInt8, 10, 0,
            0,
    });
    // The zeros after Button1's tag are its value, the end of its properties and the end of its
    // children. The 0 on the next line ends the children of Panel1, so Button2 is a child of the
    // form again.
    const std::string children = Join({
        Short("TPanel"), Short("Panel1"),
            Short("Align"), tgIdent, Short("alClient"), 0,
            Short("TButton"), Short("Button1"), Short("Tag"), tgInt8, 0, 0, 0,
            0,
        0xF3, tgInt8, 3, Short("TButton"), Short("Button2"), Short("Caption"), tgString, Short("OK"), 0, 0,
        Short("TTimer"), 0, 0, 0,
    });
    // Each level indents by two spaces. In the list the indent of an element is written before the
    // element, so the string of 70 bytes, which starts on a new line, leaves a line of four spaces
    // behind. Those spaces are part of the expected text.
    const std::string expected = Crlf(
        "object Form1: TForm1\n"
        "  Left = 192\n"
        "  Top = -8\n"
        "  Width = 70000\n"
        "  Caption = '" + caption + "'\n"
        "  Color = clBtnFace\n"
        "  Font.Name = '\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E'\n"
        "  Enabled = False\n"
        "  Visible = True\n"
        "  PopupMenu = nil\n"
        "  Hint = Null\n"
        "  Scale = 1.5\n"
        "  Ratio = 0.100000001490116s\n"
        "  Price = 25000c\n"
        "  Created = 45000.25d\n"
        "  Anchors = [akLeft, akTop]\n"
        "  Options = []\n"
        "  Lines.Strings = (\n"
        "    'ExtMemo1'\n"
        "    \n"
        "      '" + Repeat('x', 64) + "' +\n"
        "      'yyyyyy')\n"
        "  Title = 'a'#12354'b'\n"
        "  Data = {0A0BFF}\n"
        "  Items = <\n"
        "    item\n"
        "      Name = 'one'\n"
        "    end\n"
        "    item [3]\n"
        "      Width = 10\n"
        "    end>\n"
        "  object Panel1: TPanel\n"
        "    Align = alClient\n"
        "    object Button1: TButton\n"
        "      Tag = 0\n"
        "    end\n"
        "  end\n"
        "  inherited Button2: TButton [3]\n"
        "    Caption = 'OK'\n"
        "  end\n"
        "  object TTimer\n"
        "  end\n"
        "end\n");
    const std::string stream = Form(properties, children);
    EXPECT_EQ(Convert(stream), expected);

    // The same form as a binary form file, and every cut of it short of its end.
    rtl::TMemoryStream file(BuildResourceHeader(stream) + stream);
    rtl::TMemoryStream text;
    // The header in front must leave no trace: the text equals that of the bare stream.
    ResourceFormToText(file, text, ShiftJis);
    EXPECT_EQ(text.ToString(), expected);
    // The last byte of the stream closes the root's list of children, so even the cut that lacks
    // only this byte is incomplete. The cut of length 0, an empty stream, gives the same message.
    for (std::size_t cut = 0; cut < stream.size(); ++cut)
        EXPECT_EQ(ConvertFailing(stream.substr(0, cut)).message, ReadError) << cut;
}

TEST(BinaryToText, FailsWithTheReaderErrorsAndKeepsTheTextBefore)
{
    const std::string head = "object Form1: TForm1\r\n  P = ";
    // One object more than the limit, each the only child of the one before: class "T", no name,
    // no properties. The zeros after them would close the child lists if reading got that far.
    const std::string nestedObjects = Join({"TPF0", Times(Join({Short("T"), 0, 0}), MaxNestingDepth + 1),
                                            Repeat('\0', MaxNestingDepth + 1), 0});
    const std::string nestingError = rtl::Format(rtl::LoadStr(rtl::SNestingTooDeep), {MaxNestingDepth});
    struct Case {
        std::string stream;
        std::string message;
        std::string text;
    };
    // A negative count is an invalid value, while a huge one is accepted as a count and fails
    // because the bytes run out. The bytes C3 28 fail because C3 needs a continuation byte after
    // it. The partial texts show how far the writer had come: the indent of the refused list
    // element is already out, and so is the "item" line of a collection whose item does not open
    // with tgList. An empty expected text means that only the message is checked.
    const Case cases[] = {
        {"TPF", ReadError, ""},
        {"TPF1", InvalidFormat, ""},
        {Form(Short("P") + Join({22})), InvalidValue, head},
        {Form(Short("P") + Join({0xF0})), InvalidValue, head},
        {Form(Short("P") + Join({tgList, tgInt8, 1, 255, 0})), InvalidValue, head + "(\r\n    1\r\n    "},
        {Form(Short("P") + Join({tgLongString, Int32(-1), "abc"})), InvalidValue, head},
        {Form(Short("P") + Join({tgWideString, Int32(-2), "abcd"})), InvalidValue, head},
        {Form(Short("P") + Join({tgUtf8String, Int32(2), "\xC3\x28"})), InvalidValue, head},
        {Form(Short("P") + Join({tgUtf8String, Int32(INT32_MAX), "abc"})), ReadError, head},
        {Form(Short("P") + Join({tgLongString, Int32(INT32_MAX), "abc"})), ReadError, head},
        {Form(Short("P") + Join({tgCollection, tgString, 0})), InvalidValue, head + "<\r\n    item\r\n"},
        {nestedObjects, nestingError, Times("  ", MaxNestingDepth - 1) + "object T\r\n"},
        // Hostile nesting stops at the limit instead of exhausting the stack.
        {Form(Short("P") + Repeat(tgList, 100000)), nestingError, ""},
        {Form(Short("P") + Times(Join({tgCollection, tgList, Short("P")}), 100000)), nestingError, ""},
    };
    for (const Case& c : cases) {
        const Failure failure = ConvertFailing(c.stream);
        // Only the first 40 bytes are printed, since the deeply nested streams are over 100000
        // bytes long.
        EXPECT_EQ(failure.message, c.message) << testing::PrintToString(c.stream.substr(0, 40));
        // Only the end of the text is compared, because the nested objects write many lines before
        // the one that matters.
        EXPECT_TRUE(failure.text.ends_with(c.text)) << failure.text.substr(0, 200);
    }
}

TEST(BinaryToText, NestsUpToTheLimit)
{
    // The root counts as the first level, so this stream reaches the limit exactly; the row of
    // nested objects in the failure test has one more.
    const int depth = MaxNestingDepth;
    const std::string stream = Join({"TPF0", Times(Join({Short("T"), 0, 0}), depth), Repeat('\0', depth)});
    const std::string text = Convert(stream);
    // The object at level n is indented by n - 1 steps, so the innermost one has depth - 1.
    const std::string innermost = Times("  ", depth - 1);
    EXPECT_NE(text.find(innermost + "object T\r\n" + innermost + "end\r\n"), std::string::npos);
    // Lists and objects share one count of levels. The form itself takes the first, which leaves
    // depth - 1 for the lists.
    const std::string lists = Form(Short("P") + Repeat(tgList, depth - 1) + Repeat('\0', depth - 1));
    EXPECT_NO_THROW(Convert(lists));
}

TEST(BinaryToText, KeepsEveryFlushedBlockAndTheTailWhenItFails)
{
    // Cut into lines of 64, the 9000 bytes make 141 lines, so a long text is already written when
    // the failure comes.
    const std::string big = Repeat('z', 9000);
    // The two streams are equal up to the value of "B", so the good one's text tells what the bad
    // one must have written before it fails.
    const std::string good = Form(Join({Short("A"), tgLongString, Int32(9000), big, Short("B"), tgInt8, 1}));
    const std::string bad = Form(Join({Short("A"), tgLongString, Int32(9000), big, Short("B"), 22}));
    const std::string full = Convert(good);
    const Failure failure = ConvertFailing(bad);
    EXPECT_EQ(failure.message, InvalidValue);
    // The name and the equals sign are written before the value's tag is refused. The expected
    // text therefore includes the 6 characters of "  B = " and stops there: nothing lost from the
    // end, nothing added.
    EXPECT_EQ(failure.text, full.substr(0, full.find("  B = ") + 6));
}

TEST(BinaryToText, SetsTheDecimalPointForItsDurationAndRestoresTheSeparator)
{
    // The guard sets the comma for this test and puts the former separator back when it goes out
    // of scope, so later tests do not see it.
    const rtl::DecimalSeparatorGuard comma(',');
    EXPECT_EQ(ValueText(Join({tgExtended, Extended(1.5L)})), "1.5");
    EXPECT_EQ(rtl::DecimalSeparator(), ',');
    // "P" converts, then the tag 22 of "Q" throws. The separator must be put back on this way out
    // as well as after a normal end.
    EXPECT_EQ(ConvertFailing(Form(Short("P") + Join({tgExtended, Extended(1.5L)}) + Short("Q") + Join({22}))).message,
              InvalidValue);
    EXPECT_EQ(rtl::DecimalSeparator(), ',');
}

namespace {

// An output that takes nothing: every write is a short write.
class RefusingStream : public rtl::TStream {
public:
    std::size_t Read(void*, std::size_t) override { return 0; }
    // A count below the one asked for tells the writer that the output failed; the stream itself
    // throws nothing.
    std::size_t Write(const void*, std::size_t) override { return 0; }
    std::int64_t Seek(std::int64_t, rtl::SeekOrigin) override { return 0; }
};

}  // namespace

// When reading and writing both fail, the caller must learn the first cause. The input of the
// first half is complete, so there the write error is the only one.
TEST(BinaryToText, ReportsAWriteErrorUnlessAnEarlierFailureCame)
{
    RefusingStream output;
    rtl::TMemoryStream good(Form(""));
    EXPECT_EQ(MessageOf<rtl::EWriteError>([&] { BinaryFormToText(good, output, ShiftJis); }),
              rtl::LoadStr(rtl::SWriteError));
    // The flush on the way out fails too, but the read failure is reported.
    rtl::TMemoryStream bad(Form(Short("P") + Join({22})));
    EXPECT_EQ(MessageOf<rtl::EReadError>([&] { BinaryFormToText(bad, output, ShiftJis); }), InvalidValue);
}

TEST(ResourceFormToText, SkipsTheHeaderAndRefusesOtherImages)
{
    // The bytes after the name are two of flags and four of size. The long header gives a size of
    // 0 and the form behind it still converts, so the text does not depend on that field.
    const std::string stream = Form(Short("Tag") + Join({tgInt8, 1}));
    const std::string text = Crlf("object Form1: TForm1\n  Tag = 1\nend\n");
    // A header whose name fills the 76 bytes the skipping buffer can hold.
    const std::string longHeader = Join({0xFF, 0x0A, 0, Repeat('N', 76), 0, 0x30, 0x10, Int32(0)});
    for (const std::string& header : {BuildResourceHeader(stream), longHeader}) {
        rtl::TMemoryStream input(header + stream);
        rtl::TMemoryStream output;
        ResourceFormToText(input, output, ShiftJis);
        EXPECT_EQ(output.ToString(), text);
    }
    // In turn: a form with no header, a wrong first byte, a wrong low and a wrong high byte of the
    // resource type, and an empty input. The empty one is reported as an invalid image too, not as
    // a read error.
    for (const std::string& image : {stream, Join({0xFE, 0x0A, 0, 0}) + stream, Join({0xFF, 0x0B, 0, 0}) + stream,
                                     Join({0xFF, 0x0A, 1, 0}) + stream, std::string()}) {
        rtl::TMemoryStream input(image);
        rtl::TMemoryStream output;
        EXPECT_EQ(MessageOf<rtl::EInvalidImage>([&] { ResourceFormToText(input, output, ShiftJis); }), InvalidFormat)
            << testing::PrintToString(image.substr(0, 4));
    }
}

// Only the tags of the newer designers count, and names of UTF-8 bytes beyond
// ASCII, wherever they stand; a stream that does not read fails as its
// conversion would.
TEST(NewerFeaturesOf, FindsTheTagsAndTheNamesOfNewerDesignersAnywhere)
{
    // A list with an empty set in it, inside a collection item. The four zeros close the set, the
    // list, the item and the collection; the search has to step over each of them to go on at the
    // right byte.
    const std::string item = Join({tgCollection, tgList, Short("Q"), tgList, tgSet, 0, 0, 0, 0});
    const std::string utf8 = "Stra\xC3\x9F" "e";
    struct Case {
        std::string stream;
        bool values;
        bool utf8Names;
    };
    // Wide strings and the inline prefix 0xF4 do not count as newer. The two results are
    // independent: a tag sets only the first, a name only the second, and both are found inside
    // lists, collection items and child objects. The name 83 8C is not UTF-8, because 0x83 cannot
    // start a character.
    const Case cases[] = {
        {Form(Short("P") + Join({tgWideString, Int32(1), 0x42, 0x30})), false, false},
        {Form("", Join({0xF4, Short("TF"), Short("F"), 0, 0})), false, false},
        {Form(Short("P") + item), false, false},
        {Form(Short("P") + Join({tgInt64, Int64(1)})), true, false},
        {Form(Short("P") + Join({tgDouble, Double(1)})), true, false},
        {Form(Short("P") + Join({tgList, tgUtf8String, Int32(1), "a", 0})), true, false},
        {Form("", Join({Short("TB"), Short("B"), Short("P"), tgCollection, tgList, Short("Q"), tgInt64, Int64(1),
                        0, 0, 0, 0})),
         true, false},
        {Form("", Join({Short("T" + utf8), Short("B"), 0, 0})), false, true},
        {Form("", Join({Short("TB"), Short(utf8), 0, 0})), false, true},
        {Form(Short("P") + Join({tgIdent, Short(utf8)})), false, true},
        {Form(Short("P") + Join({tgSet, Short("a"), Short(utf8), 0})), false, true},
        {Form("", Join({Short("TB"), Short("B"), Short("P"), tgCollection, tgList, Short(utf8), tgInt8, 1, 0, 0,
                        0, 0})),
         false, true},
        // Bytes of the code page are no UTF-8.
        {Form(Short("P") + Join({tgIdent, Short("\x83\x8C")})), false, false},
    };
    for (const Case& c : cases) {
        rtl::TMemoryStream input(c.stream);
        const TNewerFeatures found = NewerFeaturesOf(input);
        EXPECT_EQ(found.values, c.values) << testing::PrintToString(c.stream);
        EXPECT_EQ(found.utf8Names, c.utf8Names) << testing::PrintToString(c.stream);
    }
    // The tag asks for eight bytes, but only 1, 2 and the two closing zeros of Form follow.
    rtl::TMemoryStream cut(Form(Short("P") + Join({tgInt64, 1, 2})));
    EXPECT_EQ(MessageOf<rtl::EReadError>([&] { NewerFeaturesOf(cut); }), ReadError);
    // The size of a value with an unknown tag cannot be told, so the search cannot skip it and
    // fails with the message of the conversion.
    rtl::TMemoryStream unknown(Form(Short("P") + Join({22})));
    EXPECT_EQ(MessageOf<rtl::EReadError>([&] { NewerFeaturesOf(unknown); }), InvalidValue);
}
