/*
 * Checks the conversion of form text into the binary form stream, and into a resource that wraps
 * that stream, by comparing the output byte for byte with streams put together by hand. Table rows
 * pair a piece of text with the expected bytes or the expected error message. RootText and
 * RootStream wrap a property in matching root objects, so that a row shows just the part it is
 * about. ToBinary and ToResource run the conversion for most tests; where position, buffering or
 * partial output matters, a test calls the conversion on memory streams itself.
 */
#include "Converted.h"
#include "ErrorMessage.h"
#include "StreamBytes.h"

#include "formconv/FormConversion.h"
#include "formconv/ValueTag.h"
#include "rtl/BufferedWriter.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

using namespace formconv;
using namespace streambytes;
using namespace converted;
using errormessage::MessageOf;

namespace {

// A root object "A: TA" holding the given property lines.
std::string RootText(const std::string& properties)
{
    return "object A: TA\r\n" + properties + "\r\nend\r\n";
}

// The stream expected for RootText, given properties already encoded. The class name comes before
// the object name, the reverse of the text.
std::string RootStream(const std::string& properties)
{
    // The first tgNull ends the property list, the second the list of child objects. Both are
    // written even for an object without children.
    return Join({"TPF0", Short("TA"), Short("A"), properties, tgNull, tgNull});
}

std::string Wide(std::u16string_view units)
{
    std::string out = Join({tgWideString, Int32(static_cast<std::int32_t>(units.size()))});
    for (char16_t unit : units)
        out += LittleEndian(unit, 2);
    return out;
}

TEST(TextToBinary, ObjectHeaders)
{
    struct Case {
        const char* text;
        // A std::string because the streams hold zero bytes, at which a C string would end.
        std::string stream;
    };
    // A prefix byte is 0xF0 plus flag bits, 1 for inherited and 2 for a child position, so
    // "inherited" with [2] gives 0xF3 and then the position as an integer value. Without flags
    // there is no prefix byte, and [-1] counts as no position. A header with a single name gives
    // the class; the object name is then empty, a lone 0. In the last row the 0 after Left closes
    // the properties of A before its children follow.
    const Case cases[] = {
        {"object Form1: TForm1\r\nend\r\n", Join({"TPF0", Short("TForm1"), Short("Form1"), 0, 0})},
        {"object TForm1 end", Join({"TPF0", Short("TForm1"), 0, 0, 0})},
        {"inherited Form1: TForm1 [2]\nend", Join({"TPF0", 0xF3, tgInt8, 2, Short("TForm1"), Short("Form1"), 0, 0})},
        {"INHERITED X: TX end", Join({"TPF0", 0xF1, Short("TX"), Short("X"), 0, 0})},
        {"object X: TX [300] end", Join({"TPF0", 0xF2, tgInt16, Int16(300), Short("TX"), Short("X"), 0, 0})},
        {"object X: TX [-1] end", Join({"TPF0", Short("TX"), Short("X"), 0, 0})},
        {"Object A: TA\n  Left = 1\n  object B: TB\n  end\n  inherited C: TC [0]\n  end\nEnd\n",
         Join({"TPF0", Short("TA"), Short("A"), Short("Left"), tgInt8, 1, 0,
               Short("TB"), Short("B"), 0, 0, 0xF3, tgInt8, 0, Short("TC"), Short("C"), 0, 0, 0})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToBinary(c.text), c.stream) << c.text;
}

TEST(TextToBinary, PropertyValues)
{
    struct Case {
        std::string text;
        std::string stream;
    };
    // An integer takes the smallest size that holds it: 127 is tgInt8, 128 tgInt16, -32769
    // tgInt32. $FFFFFFFF fills 32 bits and so is -1, one byte 0xFF. A dot makes even a whole
    // number extended, so 2 and 2.0 differ. A one-byte length reaches 255, so the joined pieces of
    // 200 and 56 bytes need tgLongString. The number before "c" is already the stored integer. For
    // an item, [-1] writes no index while [-2] writes 0xFE.
    const Case cases[] = {
        {"Tag = 127", Join({Short("Tag"), tgInt8, 127})},
        {"Tag = 128", Join({Short("Tag"), tgInt16, Int16(128)})},
        {"Tag = -32769", Join({Short("Tag"), tgInt32, Int32(-32769)})},
        {"Tag = $FFFFFFFF", Join({Short("Tag"), tgInt8, 0xFF})},
        {"Visible = false", Join({Short("Visible"), tgFalse})},
        {"A = True B = NULL C = nil", Join({Short("A"), tgTrue, Short("B"), tgNull, Short("C"), tgNil})},
        {"Align = alClient", Join({Short("Align"), tgIdent, Short("alClient")})},
        {"PopupMenu = Form1.Menu1", Join({Short("PopupMenu"), tgIdent, Short("Form1.Menu1")})},
        {"Font . Style = []", Join({Short("Font.Style"), tgSet, 0})},
        {"Options = [a, b]", Join({Short("Options"), tgSet, Short("a"), Short("b"), 0})},
        {"Caption = 'ab' + 'cd'", Join({Short("Caption"), tgString, Short("abcd")})},
        {"Caption = ''", Join({Short("Caption"), tgString, 0})},
        {"Caption = '" + Repeat('x', 200) + "' +\r\n '" + Repeat('y', 56) + "'",
         Join({Short("Caption"), tgLongString, Int32(256), Repeat('x', 200), Repeat('y', 56)})},
        {"Caption = 'a'#12354'b'", Join({Short("Caption"), Wide(u"a\u3042b")})},
        {"Value = 2", Join({Short("Value"), tgInt8, 2})},
        {"Value = 2.0", Join({Short("Value"), tgExtended, Extended(2.0L)})},
        // Whole numbers beyond 32 bits are extended values written without a fraction.
        {"Value = 3000000000", Join({Short("Value"), tgExtended, Extended(3E9L)})},
        {"Value = -999999999999999", Join({Short("Value"), tgExtended, Extended(-999999999999999.0L)})},
        {"Value = -1.5E-3", Join({Short("Value"), tgExtended, Extended(-1.5E-3L)})},
        {"Value = 2s", Join({Short("Value"), tgSingle, Single(2.0f)})},
        {"Value = 0.100000001490116s", Join({Short("Value"), tgSingle, Single(0.1f)})},
        {"Value = 3.40282346638529E38S", Join({Short("Value"), tgSingle, Single(FLT_MAX)})},
        {"Value = 2d", Join({Short("Value"), tgDate, Double(2.0)})},
        {"Value = 36526.25D", Join({Short("Value"), tgDate, Double(36526.25)})},
        {"Value = 15000c", Join({Short("Value"), tgCurrency, Int64(15000)})},
        {"Value = -12500C", Join({Short("Value"), tgCurrency, Int64(-12500)})},
        // The scaled value rounds to an integer, ties to even.
        {"Value = 2.5c", Join({Short("Value"), tgCurrency, Int64(2)})},
        {"Value = 3.5c", Join({Short("Value"), tgCurrency, Int64(4)})},
        {"Value = 922337203685477c", Join({Short("Value"), tgCurrency, Int64(922337203685477)})},
        {"Items = <>", Join({Short("Items"), tgCollection, 0})},
        {"Items = <\r\n  item [3]\r\n    A = 1\r\n  end\r\n  item\r\n  end>",
         Join({Short("Items"), tgCollection, tgInt8, 3, tgList, Short("A"), tgInt8, 1, 0, tgList, 0, 0})},
        {"Items = <item [-1] end item [-2] end>",
         Join({Short("Items"), tgCollection, tgList, 0, tgInt8, 0xFE, tgList, 0, 0})},
        {"Data = { 0A 0B }", Join({Short("Data"), tgBinary, Int32(2), 0x0A, 0x0B})},
        {"Data = {}", Join({Short("Data"), tgBinary, Int32(0)})},
        {"Strings = ('a' 'b')", Join({Short("Strings"), tgList, tgString, Short("a"), tgString, Short("b"), 0})},
        {"Strings = ()", Join({Short("Strings"), tgList, 0})},
        {"Nested = ((1) [x] ())", Join({Short("Nested"), tgList, tgList, tgInt8, 1, 0, tgSet, Short("x"), 0,
                                        tgList, 0, 0})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToBinary(RootText(c.text)), RootStream(c.stream)) << c.text;
}

// Integers of up to nine digits are read on a path of their own; the ones
// around its limit come out as the general reading makes them.
TEST(TextToBinary, IntegersAroundNineDigits)
{
    struct Case {
        const char* text;
        // Just the tag and the value; the loop adds the property name on both sides.
        std::string value;
    };
    // "0000000012" has ten digits but a small value, so the size written must follow the value and
    // not the digit count. "1000000000" is the first ten-digit number without leading zeros. The
    // last four rows sit on both sides of the 32-bit limits, past which this style writes an
    // extended value. The lowest integer is spelled -2147483647 - 1 because the literal 2147483648
    // does not fit an int.
    const Case cases[] = {
        {"0", Join({tgInt8, 0})},
        {"-0", Join({tgInt8, 0})},
        {"007", Join({tgInt8, 7})},
        {"-128", Join({tgInt8, 0x80})},
        {"999999999", Join({tgInt32, Int32(999999999)})},
        {"-999999999", Join({tgInt32, Int32(-999999999)})},
        {"0000000012", Join({tgInt8, 12})},
        {"1000000000", Join({tgInt32, Int32(1000000000)})},
        {"2147483647", Join({tgInt32, Int32(2147483647)})},
        {"-2147483648", Join({tgInt32, Int32(-2147483647 - 1)})},
        {"2147483648", Join({tgExtended, Extended(2147483648.0L)})},
        {"-2147483649", Join({tgExtended, Extended(-2147483649.0L)})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToBinary(RootText(std::string("Tag = ") + c.text)), RootStream(Join({Short("Tag"), c.value})))
            << c.text;
}

// A sum of pieces of both kinds is one wide string, each narrow piece giving
// its bytes as units; sums of one kind keep their kind.
TEST(TextToBinary, StringSumsOfMixedKindsAreWide)
{
    struct Case {
        const char* text;
        std::string value;
    };
    // In a mixed sum the bytes of a narrow piece are widened one by one, not decoded: 0x82 0xA0
    // becomes the two units U+0082 and U+00A0, although the pair is a single character in code
    // page 932. With no "#" code beyond a byte, as in the last row, the same bytes stay narrow.
    // The literal is split before "b" because "b" would be read as part of the hex escape.
    const Case cases[] = {
        {"'ab' + #12354", Wide(u"ab\u3042")},
        {"#12354 + 'ab'", Wide(u"\u3042ab")},
        {"'\xE9' + #300 + '\x82\xA0'", Wide(u"\u00E9\u012C\u0082\u00A0")},
        {"'a' + #300 + 'b' + 'c'", Wide(u"a\u012Cbc")},
        {"#300 + #301", Wide(u"\u012C\u012D")},
        {"'\x82\xA0' + 'b'", Join({tgString, Short("\x82\xA0" "b")})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToBinary(RootText(std::string("S = ") + c.text)), RootStream(Join({Short("S"), c.value})))
            << c.text;
}

// "inline" opens an inline frame, prefix bit 2, with its child position as
// any object; a property may still be called "inline".
TEST(TextToBinary, InlineObjects)
{
    struct Case {
        const char* text;
        std::string stream;
    };
    // 0xF4 is 0xF0 plus 4, and with a position the 2 is added as well, giving 0xF6. An inline
    // object opens the child list just as "object" does, so the properties of A are closed by a 0
    // before 0xF4. In the last row the "=" or "." after the word makes it a property name, even
    // with a blank before the dot, and its spelling is kept as written.
    const Case cases[] = {
        {"inline Frame1: TFrame1\r\nend\r\n", Join({"TPF0", 0xF4, Short("TFrame1"), Short("Frame1"), 0, 0})},
        {"INLINE X: TX [2] end", Join({"TPF0", 0xF6, tgInt8, 2, Short("TX"), Short("X"), 0, 0})},
        {"object A: TA\n  Left = 1\n  inline F: TF\n    Top = 2\n  end\n  object B: TB\n  end\nend\n",
         Join({"TPF0", Short("TA"), Short("A"), Short("Left"), tgInt8, 1, 0, 0xF4, Short("TF"), Short("F"),
               Short("Top"), tgInt8, 2, 0, 0, Short("TB"), Short("B"), 0, 0, 0})},
        {"object A: TA\n  Inline = True\n  inline.Width = 3\n  Inline .Height = 4\nend\n",
         Join({"TPF0", Short("TA"), Short("A"), Short("Inline"), tgTrue, Short("inline.Width"), tgInt8, 3,
               Short("Inline.Height"), tgInt8, 4, 0, 0})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToBinary(c.text), c.stream) << c.text;
}

// After a UTF-8 byte-order mark a string is Unicode: its quoted bytes are
// UTF-8, a "#" code is a character, and any character beyond ASCII makes a
// wide string, which the classic style writes as UTF-16.
TEST(TextToBinary, TextAfterAByteOrderMarkIsUtf8)
{
    struct Case {
        const char* value;
        std::string stream;
    };
    // Line breaks given as #13#10 are ASCII, so that string stays narrow. #215 would fit one byte
    // but is a character beyond ASCII, so it is wide here. The last row is one character of 4
    // bytes in UTF-8 that becomes two units, 0xD83D and 0xDE00.
    const Case cases[] = {
        {"'abc'", Join({tgString, Short("abc")})},
        {"'a'#13#10", Join({tgString, Short("a\r\n")})},
        {"'\xE5\x8D\xB0\xE5\x88\xB7'", Wide(u"\u5370\u5237")},
        {"#21360#21047", Wide(u"\u5370\u5237")},
        {"#215", Wide(u"\u00D7")},
        {"'caf\xC3\xA9'", Wide(u"caf\u00E9")},
        {"'ab' + 'c\xC3\xA9'", Wide(u"abc\u00E9")},
        {"'\xF0\x9F\x98\x80'", Wide(u"\U0001F600")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToBinary("\xEF\xBB\xBF" + RootText(std::string("S = ") + c.value)),
                  RootStream(Join({Short("S"), c.stream})))
            << c.value;
    // Without the mark the same bytes are bytes of the code page.
    EXPECT_EQ(ToBinary(RootText("S = 'caf\xC3\xA9'")), RootStream(Join({Short("S"), tgString, Short("caf\xC3\xA9")})));
}

// In the Unicode style strings are written as the newer designers write them:
// ASCII as bytes, others as UTF-8 when that is shorter than UTF-16 (a tie
// and an unpaired surrogate go to UTF-16); the quoted bytes of a text without
// a byte-order mark are characters of the code page; integers beyond 32 bits
// are 64-bit integers.
TEST(TextToBinary, TheUnicodeStyleWritesAsTheNewerDesigners)
{
    // The count of a tgUtf8String is in encoded bytes, where that of a wide string is in units.
    auto utf8 = [](std::string_view bytes) {
        return Join({tgUtf8String, Int32(static_cast<std::int32_t>(bytes.size())), std::string(bytes)});
    };
    struct Case {
        std::string value;
        std::string stream;
    };
    // The choice compares encoded sizes. 'a'#215 takes 3 bytes in UTF-8 against 4 in UTF-16 and
    // goes out as UTF-8, while #215 alone is 2 against 2, a tie. Five Japanese characters take 15
    // against 10, but two of them with three dots take 9 against 10. The surrogate pair
    // #55357#56832 counts as one character of 4 bytes, again a tie, and a leading 'a' tips it to 5
    // against 6. 9223372036854775808 is one past the largest 64-bit integer and falls back to
    // extended.
    const Case cases[] = {
        {"'abc'", Join({tgString, Short("abc")})},
        {"'" + Repeat('a', 256) + "'", Join({tgLongString, Int32(256), Repeat('a', 256)})},
        {"#215", Wide(u"\u00D7")},
        {"'a'#215", utf8("a\xC3\x97")},
        // はがき印刷 and 印刷... in Shift-JIS.
        {"'\x82\xCD\x82\xAA\x82\xAB\x88\xF3\x8D\xFC'", Wide(u"\u306F\u304C\u304D\u5370\u5237")},
        {"'\x88\xF3\x8D\xFC...'", utf8("\xE5\x8D\xB0\xE5\x88\xB7...")},
        // Half-width katakana: 3 bytes of UTF-8 each.
        {"'\xBC\xBD'", Wide(u"\uFF7C\uFF7D")},
        {"'ab' + #12354", utf8("ab\xE3\x81\x82")},
        {"#55357#56832", Wide(u"\U0001F600")},
        {"'a'#55357#56832", utf8("a\xF0\x9F\x98\x80")},
        {"'abc'#55357", Wide(std::u16string(u"abc") + char16_t(0xD83D))},
        {"127", Join({tgInt8, 127})},
        {"-2147483648", Join({tgInt32, Int32(INT32_MIN)})},
        {"3000000000", Join({tgInt64, Int64(3000000000)})},
        {"-9223372036854775808", Join({tgInt64, Int64(INT64_MIN)})},
        {"9223372036854775808", Join({tgExtended, Extended(9223372036854775808.0L)})},
        {"2.0", Join({tgExtended, Extended(2.0L)})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToBinary(RootText("S = " + c.value), TFormStyle::Unicode), RootStream(Join({Short("S"), c.stream})))
            << c.value;
    // After a byte-order mark the quoted bytes are UTF-8 in this style too.
    EXPECT_EQ(ToBinary("\xEF\xBB\xBF" + RootText("S = 'a\xC3\x97'"), TFormStyle::Unicode),
              RootStream(Join({Short("S"), utf8("a\xC3\x97")})));
}

// Bytes that are no text of their encoding fail on their line where strings
// are Unicode, and so do identifiers of a code page's text that run into a
// character beyond ASCII.
TEST(TextToBinary, UnicodeStringsFailClearlyOnBytesOfNoCharacter)
{
    struct Case {
        std::string text;
        TFormStyle style;
        const char* message;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {bom + RootText("  S = 'a\x80'"), TFormStyle::Classic, "2 行で文字列が UTF-8 として不正です"},
        {bom + RootText("  S = 'a\xE5\x8D'"), TFormStyle::Classic, "2 行で文字列が UTF-8 として不正です"},
        {bom + RootText("  S = 'a' +\n 'b\xED\xA0\x80'"), TFormStyle::Classic, "3 行で文字列が UTF-8 として不正です"},
        {RootText("  S = 'a\x82'"), TFormStyle::Unicode, "2 行で文字列が コード ページ 932 として不正です"},
        {RootText("  L\x83\x8C = 1"), TFormStyle::Unicode, "2 行で識別子に ASCII 以外の文字があります"},
    };
    // PrintToString is used because the texts hold bytes that are not valid characters.
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf<rtl::EParserError>([&] { ToBinary(c.text, c.style); }), c.message)
            << testing::PrintToString(c.text);
    // In the classic style such a byte is a character token of its own.
    EXPECT_EQ(MessageOf<rtl::EParserError>([&] { ToBinary(RootText("  L\x83\x8C = 1")); }), "2 行で''='' が必要です");
}

// In a UTF-8 text a name may hold letters and digits beyond ASCII wherever
// it stands; it goes into the stream as its UTF-8 bytes.
TEST(TextToBinary, NamesOfAUtf8TextHoldLettersAndDigitsBeyondAscii)
{
    // The literal is split because "e" is a hex digit and would otherwise extend the escape before
    // it.
    const std::string strasse = "Stra\xC3\x9F" "e";              // Straße
    const std::string vybrat = "\xD0\x92\xD1\x8B\xD0\xB1\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C"; // Выбрать
    const std::string insatsu = "\xE5\x8D\xB0\xE5\x88\xB7";      // 印刷
    const std::string digits = "\xD9\xA1\xD9\xA2";                // Arabic-Indic 1 and 2
    struct Case {
        std::string lines;
        std::string stream;
    };
    // The rows put such names in the places where the grammar takes one: object and class names,
    // property names and their dotted parts, identifier values, set elements and the properties of
    // an item. Digits beyond ASCII may follow a letter, as in ".x" plus the two Arabic digits.
    const Case cases[] = {
        {"object " + vybrat + ": TButton\nend", Join({"TPF0", Short("TButton"), Short(vybrat), 0, 0})},
        {"inherited Edit" + strasse + ": T" + insatsu + "\nend",
         Join({"TPF0", 0xF1, Short("T" + insatsu), Short("Edit" + strasse), 0, 0})},
        {"object A: TA\n" + insatsu + "1 = 1\nend", RootStream(Join({Short(insatsu + "1"), tgInt8, 1}))},
        {"object A: TA\nFont." + strasse + ".x" + digits + " = 1\nend",
         RootStream(Join({Short("Font." + strasse + ".x" + digits), tgInt8, 1}))},
        {"object A: TA\nFont . " + strasse + " = 1\nend", RootStream(Join({Short("Font." + strasse), tgInt8, 1}))},
        {"object A: TA\nV = " + vybrat + "\nend", RootStream(Join({Short("V"), tgIdent, Short(vybrat)}))},
        {"object A: TA\nV = Form1." + insatsu + "\nend",
         RootStream(Join({Short("V"), tgIdent, Short("Form1." + insatsu)}))},
        {"object A: TA\nV = [a, " + strasse + ", " + insatsu + "]\nend",
         RootStream(Join({Short("V"), tgSet, Short("a"), Short(strasse), Short(insatsu), 0}))},
        {"object A: TA\nOnClick = " + vybrat + "Click\nend",
         RootStream(Join({Short("OnClick"), tgIdent, Short(vybrat + "Click")}))},
        {"object A: TA\nV = <\nitem\n" + strasse + " = 1\nend>\nend",
         RootStream(Join({Short("V"), tgCollection, tgList, Short(strasse), tgInt8, 1, 0, 0}))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToBinary("\xEF\xBB\xBF" + c.lines), c.stream) << c.lines;
        // The style changes how strings are encoded, but names give the same bytes in both.
        EXPECT_EQ(ToBinary("\xEF\xBB\xBF" + c.lines, TFormStyle::Unicode), c.stream) << c.lines;
    }
}

// A name of a UTF-8 text holds letters, digits and "_" only, and does not
// begin with a digit; a text without the mark has names of ASCII.
TEST(TextToBinary, NamesBeyondAsciiFailClearlyOnTheirLine)
{
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        std::string text;
        TFormStyle style;
        const char* message;
    };
    // The malformed rows are a lead byte followed by a blank or by "(", an encoded surrogate, and
    // 0xC0 0xAF, an overlong form. A well-formed character that is neither letter nor digit is
    // told by its code point; U+3000 is such a character too and does not pass as a blank. A digit
    // at the start, also after a dot, gives "identifier expected" instead. Without the mark the
    // classic style ends the name at the first byte beyond ASCII, so "Stra" is read and "=" is
    // missed.
    const Case cases[] = {
        {bom + RootText("  Stra\xC3 = 1"), TFormStyle::Classic, "2 行で識別子が UTF-8 として不正です"},
        {bom + RootText("  \xC3\x28 = 1"), TFormStyle::Classic, "2 行で識別子が UTF-8 として不正です"},
        {bom + RootText("  A\xED\xA0\x80 = 1"), TFormStyle::Classic, "2 行で識別子が UTF-8 として不正です"},
        {bom + RootText("  V = Form1.\xC0\xAF"), TFormStyle::Classic, "2 行で識別子が UTF-8 として不正です"},
        {bom + RootText("  A\xE2\x86\x92" "B = 1"), TFormStyle::Classic,
         "2 行で識別子に文字でも数字でもない文字 U+2192 があります"},
        {bom + RootText("  V = [a\xE3\x80\x80]"), TFormStyle::Classic,
         "2 行で識別子に文字でも数字でもない文字 U+3000 があります"},
        {bom + RootText("  \xC2\xA7 = 1"), TFormStyle::Classic, "2 行で識別子に文字でも数字でもない文字 U+00A7 があります"},
        {bom + RootText("  \xD9\xA1" "A = 1"), TFormStyle::Classic, "2 行で識別子が必要です"},
        {bom + "object A: TA\r\n  V = A.\xD9\xA1\r\nend", TFormStyle::Classic, "2 行で識別子が必要です"},
        // Without the mark, as before: the code page's bytes are no letters.
        {RootText("  Stra\xC3\x9F" "e = 1"), TFormStyle::Classic, "2 行で''='' が必要です"},
        {RootText("  \xD0\x92 = 1"), TFormStyle::Classic, "2 行で識別子が必要です"},
        {RootText("  Stra\xC3\x9F" "e = 1"), TFormStyle::Unicode, "2 行で識別子に ASCII 以外の文字があります"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf<rtl::EParserError>([&] { ToBinary(c.text, c.style); }), c.message)
            << testing::PrintToString(c.text);
}

// A name's length byte tells at most 255 bytes, counted after encoding;
// a longer name fails on its line wherever it stands.
TEST(TextToBinary, NamesHoldAtMost255Bytes)
{
    const std::string bom = "\xEF\xBB\xBF";
    // 2 bytes of UTF-8 each.
    auto cyrillic = [](std::size_t count) {
        std::string name;
        for (std::size_t i = 0; i < count; ++i)
            name += "\xD0\x96";
        return name;
    };
    // 127 characters of 2 bytes and one of 1 byte make exactly 255 bytes; 128 of 2 bytes make 256,
    // though that is far fewer than 255 characters.
    const std::string fits = cyrillic(127) + "a";
    const std::string over = cyrillic(128);
    const std::string ascii = Repeat('n', 255);
    struct Case {
        std::string text;
        std::string stream;
    };
    // The limit holds for a dotted name as a whole, dots included: "F." and 253 letters make 255.
    const Case fitting[] = {
        {bom + RootText(fits + " = 1"), RootStream(Join({Short(fits), tgInt8, 1}))},
        {RootText(ascii + " = 1"), RootStream(Join({Short(ascii), tgInt8, 1}))},
        {RootText("F." + Repeat('n', 253) + " = 1"), RootStream(Join({Short("F." + Repeat('n', 253)), tgInt8, 1}))},
        {bom + RootText("V = " + fits), RootStream(Join({Short("V"), tgIdent, Short(fits)}))},
        {bom + RootText("V = [" + fits + "]"), RootStream(Join({Short("V"), tgSet, Short(fits), 0}))},
        {bom + "object " + fits + ": TA\r\nend", Join({"TPF0", Short("TA"), Short(fits), 0, 0})},
    };
    for (const Case& c : fitting)
        EXPECT_EQ(ToBinary(c.text), c.stream) << c.text;
    const std::string tooLong = " が長すぎます (255 バイトまで)";
    struct Failing {
        std::string text;
        std::string message;
    };
    const Failing failing[] = {
        {bom + RootText("  " + over + " = 1"), "2 行で名前 " + over + tooLong},
        {RootText("  " + ascii + "n = 1"), "2 行で名前 " + ascii + "n" + tooLong},
        {RootText("  " + ascii + "n.x = 1"), "2 行で名前 " + ascii + "n" + tooLong},
        {RootText("  F.\n  " + Repeat('n', 254) + " = 1"), "3 行で名前 F." + Repeat('n', 254) + tooLong},
        {RootText("  " + ascii + ".x = 1"), "2 行で名前 " + ascii + "." + tooLong},
        {bom + RootText("  V = " + over), "2 行で名前 " + over + tooLong},
        {RootText("  V = A." + Repeat('n', 254)), "2 行で名前 A." + Repeat('n', 254) + tooLong},
        {bom + RootText("  V = [a, " + over + "]"), "2 行で名前 " + over + tooLong},
        {bom + "object " + over + ": TA\r\nend", "1 行で名前 " + over + tooLong},
    };
    for (const Failing& c : failing) {
        EXPECT_EQ(MessageOf<rtl::EParserError>([&] { ToBinary(c.text); }), c.message) << c.text;
        EXPECT_EQ(MessageOf<rtl::EParserError>([&] { ToBinary(c.text, TFormStyle::Unicode); }), c.message) << c.text;
    }
}

TEST(TextToBinary, GrammarErrorsNameLineAndWhatWasExpected)
{
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"", "1 行でOBJECT が必要です"},
        {"obj A: TA end", "1 行でOBJECT が必要です"},
        {"object : TA end", "1 行で識別子が必要です"},
        {"object A: 'TA' end", "1 行で識別子が必要です"},
        {"object A: TA [x] end", "1 行で数値が必要です"},
        {"object A: TA [1 end", "1 行で'']'' が必要です"},
        {"object A: TA\r\n  Left 1\r\nend", "2 行で''='' が必要です"},
        {"object A: TA\r\n  Left = )\r\nend", "2 行で不正なプロパティの値です"},
        {"object A: TA\r\n  Left =\r\n", "3 行で不正なプロパティの値です"},
        {"object A: TA\r\n  Left = 1\r\n", "3 行で識別子が必要です"},
        {"object A: TA\r\n  object B: TB\r\n  end\r\n", "4 行でOBJECT が必要です"},
        {"object A: TA\r\n  object B: TB end\r\n  Left = 1\r\nend", "3 行でOBJECT が必要です"},
        {"object A: TA\r\n  Font. = 1\r\nend", "2 行で識別子が必要です"},
        {"object A: TA\r\n  Options = [a b]\r\nend", "2 行で'','' が必要です"},
        {"object A: TA\r\n  Options = [a, ]\r\nend", "2 行で識別子が必要です"},
        {"object A: TA\r\n  Strings = ('a', 'b')\r\nend", "2 行で不正なプロパティの値です"},
        {"object A: TA\r\n  Caption = 'abc' + 1\r\nend", "2 行で文字列が必要です"},
        {"object A: TA\r\n  Caption = 'abc' +\r\nend", "3 行で文字列が必要です"},
        {"object A: TA\r\n  Items = < foo >\r\nend", "2 行でitem が必要です"},
        {"object A: TA\r\n  Items = <item\r\n A = 1 >\r\nend", "3 行で識別子が必要です"},
        {"object A: TA\r\n  Items = <item [1 A = 1 end>\r\nend", "2 行で'']'' が必要です"},
        {"object A: TA\r\n  Data = {\r\n  0A 0\r\n  }\r\nend", "3 行でバイナリ値が不正です"},
        {"object A: TA\r\n  Caption = 'open\r\nend", "2 行で文字列定数が不正です"},
        // Only the first token after the root's end is scanned.
        {"object A: TA end\r\n'open", "2 行で文字列定数が不正です"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf<rtl::EParserError>([&] { ToBinary(c.text); }), c.message) << c.text;
    // The ")" is the one token scanned after the root's end and is ignored, so the unclosed string
    // further on is not reached.
    EXPECT_EQ(ToBinary("object A: TA end ) garbage ( 'x"), Join({"TPF0", Short("TA"), Short("A"), 0, 0}));
}

TEST(TextToBinary, NumbersThatDoNotConvert)
{
    struct Case {
        const char* value;
        const char* message;
    };
    // These pass as tokens and fail when converted, so the exception is EConvertError and the
    // message quotes the number without a line. $123456789 has nine hex digits, more than 32 bits
    // hold. 1e39 is beyond a single, 1e309 beyond a double, and 1e19 beyond a 64-bit integer. The
    // quoted text keeps the type letter for a value out of range but not for the malformed
    // "1.5.1c".
    const Case cases[] = {
        {"-", "'-' は整数ではありません"},
        {"$123456789", "'$123456789' は整数ではありません"},
        {"1.2.3", "'1.2.3' は浮動小数点数ではありません"},
        {"1e", "'1e' は浮動小数点数ではありません"},
        {"1.5.1c", "'1.5.1' は浮動小数点数ではありません"},
        // Beyond the range of the value's type.
        {"1e39s", "'1e39s' は浮動小数点数ではありません"},
        {"1e309d", "'1e309d' は浮動小数点数ではありません"},
        {"1e19c", "'1e19c' は浮動小数点数ではありません"},
        {"1e99999", "'1e99999' は浮動小数点数ではありません"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf<rtl::EConvertError>([&] { ToBinary(RootText(std::string("V = ") + c.value)); }),
                  c.message)
            << c.value;
    EXPECT_EQ(MessageOf<rtl::EConvertError>([] { ToBinary("object A: TA [$123456789] end"); }),
              "'$123456789' は整数ではありません");
}

// Objects, lists and collections count alike; the root object is level 1.
TEST(TextToBinary, NestingDeeperThanTheLimitFails)
{
    // Each header has a line of its own, so the object of level n starts on line n and the
    // innermost text on line depth + 1. The expected line numbers below rest on this.
    auto nestedObjects = [](int depth, const std::string& innermost) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "object O: T\n";
        text += innermost;
        for (int i = 0; i < depth; ++i)
            text += "end\n";
        return text;
    };
    // Spelled out rather than taken from MaxNestingDepth, so changing the constant makes the
    // message checks fail until this is changed too.
    const std::string limit = "512";
    const std::string tooDeep = " 行で入れ子が深すぎます (" + limit + " 段まで)";
    EXPECT_NO_THROW(ToBinary(nestedObjects(MaxNestingDepth, "")));
    EXPECT_EQ(MessageOf<rtl::EParserError>([&] { ToBinary(nestedObjects(MaxNestingDepth + 1, "")); }),
              std::to_string(MaxNestingDepth + 1) + tooDeep);

    // Two levels on a single line: with two objects fewer than the limit they just fit. With one
    // object fewer, the inner list is one level too deep, on line MaxNestingDepth.
    const std::string twoLists = "V = ((1))\n";
    EXPECT_NO_THROW(ToBinary(nestedObjects(MaxNestingDepth - 2, twoLists)));
    EXPECT_EQ(MessageOf<rtl::EParserError>([&] { ToBinary(nestedObjects(MaxNestingDepth - 1, twoLists)); }),
              std::to_string(MaxNestingDepth) + tooDeep);
    // The collection and the list inside it count one level each, and the item between them counts
    // none, or the first check would fail. The list stands on the second line of this text, hence
    // one line more than above.
    const std::string listInCollection = "V = <item\nW = (1)\nend>\n";
    EXPECT_NO_THROW(ToBinary(nestedObjects(MaxNestingDepth - 2, listInCollection)));
    EXPECT_EQ(MessageOf<rtl::EParserError>([&] { ToBinary(nestedObjects(MaxNestingDepth - 1, listInCollection)); }),
              std::to_string(MaxNestingDepth + 1) + tooDeep);

    // Far deeper than any stack would take fails just the same.
    std::string deepList = "object A: TA\r\nV =\r\n";
    for (int i = 0; i < 200000; ++i)
        deepList += "(\n";
    EXPECT_EQ(MessageOf<rtl::EParserError>([&] { ToBinary(deepList); }), std::to_string(MaxNestingDepth + 2) + tooDeep);
}

// A longer class name would read back as an object prefix.
TEST(TextToBinary, ClassNamesHoldAtMost239Bytes)
{
    // Prefix bytes start at 0xF0, which is 240, so 239 is the longest length byte that cannot be
    // taken for one.
    const std::string name239 = "T" + Repeat('n', 238);
    EXPECT_EQ(ToBinary("object " + name239 + " end"), Join({"TPF0", Short(name239), 0, 0, 0}));
    const std::string name240 = name239 + "x";
    EXPECT_EQ(MessageOf<rtl::EWriteError>([&] { ToBinary("object A: " + name240 + " end"); }),
              "クラス名 " + name240 + " が長すぎます (239 バイトまで)");
}

TEST(TextToBinary, ReadsNumbersWithADotWhateverTheSeparator)
{
    // The checks of the separator after each conversion show that it is the user's again, also
    // when the conversion ended in an exception.
    const rtl::DecimalSeparatorGuard userLocale(',');
    EXPECT_EQ(ToBinary(RootText("V = 1.5")), RootStream(Join({Short("V"), tgExtended, Extended(1.5L)})));
    EXPECT_EQ(rtl::DecimalSeparator(), ',');
    // The comma ends the number 1, and what follows is no property name, so this fails in the
    // grammar and not in the conversion of the number.
    EXPECT_THROW(ToBinary(RootText("V = 1,5")), rtl::EParserError);
    EXPECT_EQ(rtl::DecimalSeparator(), ',');
    EXPECT_THROW(ToBinary(RootText("V = 1.5.5")), rtl::EConvertError);
    EXPECT_EQ(rtl::DecimalSeparator(), ',');
}

TEST(TextToBinary, LeavesTheInputAtTheTokenAfterTheRootObject)
{
    const std::string first = "object A: TA\r\n  Caption = 'x'\r\nend\r\n";
    rtl::TMemoryStream input(first + "object B: TB end");
    rtl::TMemoryStream output;
    TextFormToBinary(input, output);
    // The line break after "end" has been skipped too, so the next conversion starts right at
    // "object".
    EXPECT_EQ(input.Position(), static_cast<std::int64_t>(first.size()));
    TextFormToBinary(input, output);
    // The second stream is appended to the first, each with its own signature.
    EXPECT_EQ(output.View(), ToBinary(first) + ToBinary("object B: TB end"));
}

TEST(TextToResource, WritesTheHeaderAndTheStream)
{
    const std::string stream = Join({"TPF0", Short("TForm1"), Short("Form1"), 0, 0});
    // The resource is named after the class, in upper case and ended by a zero byte. The 32-bit
    // size just before the data counts the stream alone, without the header.
    EXPECT_EQ(ToResource("object Form1: TForm1\r\nend\r\n"),
              Join({0xFF, 10, 0, "TFORM1", 0, 0x30, 0x10, Int32(static_cast<std::int32_t>(stream.size())), stream}));
    const std::string name70 = "T" + Repeat('x', 69);
    // 74 bytes are the 3 bytes before the name, its 70 letters and the zero. 70 is the longest
    // class name a resource takes.
    EXPECT_EQ(ToResource("inherited " + name70 + " [1] end").substr(0, 74),
              Join({0xFF, 10, 0, "T" + Repeat('X', 69), 0}));
}

// Through a writer the file streams, and the header's data size is written
// over last: in the writer's buffer while the header is there, else in the
// stream.
TEST(TextToResource, StreamsThroughAWriterAndWritesTheDataSizeLast)
{
    std::string text = "inherited Form1: TForm1 [3]\r\n";
    for (int i = 0; i < 40; ++i)
        text += "  Caption" + std::to_string(i) + " = 'Some caption text'\r\n";
    text += "end\r\n";
    // The header is 16 bytes here, so with the small buffer it has gone to the stream before the
    // size of the data is known. The 4096 bytes hold the whole output of about 1200, so there the
    // size is written over in the buffer.
    for (std::size_t bufferSize : {std::size_t{16}, std::size_t{4096}}) {
        rtl::TMemoryStream input(text);
        rtl::TMemoryStream output;
        rtl::TBufferedWriter writer(output, bufferSize);
        TextFormToResource(input, writer, rtl::CodePage::System(), TFormStyle::Classic);
        // The last bytes may still be in the buffer and must reach the output before it is
        // compared.
        writer.Flush();
        EXPECT_EQ(output.View(), ToResource(text)) << bufferSize;
    }
}

TEST(TextToResource, WritesNothingWhenTheConversionFails)
{
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string name71 = "T" + Repeat('x', 70);
    // The second row fails after the root's header was read, and the third on the resource's own
    // limit of 70, well below the 239 of a stream.
    const Case cases[] = {
        {"object Form1: TForm1\r\n  Left = \r\n)\r\nend", "3 行で不正なプロパティの値です"},
        {"object Form1: TForm1\r\n  Tag = $123456789\r\nend", "'$123456789' は整数ではありません"},
        {"object " + name71 + " end", "クラス名 " + name71 + " が長すぎます (70 バイトまで)"},
    };
    for (const Case& c : cases) {
        rtl::TMemoryStream input(c.text);
        rtl::TMemoryStream output;
        // The rows fail with different exception types, so their common base is caught.
        EXPECT_EQ(MessageOf<rtl::Exception>([&] { TextFormToResource(input, output); }), c.message);
        EXPECT_EQ(output.Length(), 0u) << c.text;
    }
    EXPECT_THROW(ToResource("object " + name71 + " end"), rtl::EWriteError);
}

}  // namespace
