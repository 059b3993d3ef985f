// String lists: their text and line ends, IndexOf, and text files of code
// page 932 that come back byte for byte, with the bytes that are no
// character of it kept and the characters it cannot hold refused.
#include "../formconv/ErrorMessage.h"
#include "AnsiText.h"
#include "Strings.h"
#include "Text.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace platform;
using errormessage::MessageOf;

namespace {

std::vector<std::wstring> Lines(const TStrings& strings) { return strings.ToVector(); }

// Saves into memory, so that tests can compare the exact bytes, line ends included.
std::string Saved(const TStrings& strings)
{
    rtl::TMemoryStream stream;
    strings.SaveToStream(stream);
    return stream.ToString();
}

void Load(TStrings& strings, const std::string& bytes)
{
    rtl::TMemoryStream stream(bytes);
    strings.LoadFromStream(stream);
}

// The names are fixed, so a test has to reckon with a file left by an earlier run and remove its
// own.
std::filesystem::path TempPath(const wchar_t* name) { return std::filesystem::temp_directory_path() / name; }

}  // namespace

TEST(StringList, TextIsSplitAtEveryKindOfLineEndAndWrittenWithCrLf)
{
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> lines;
        const wchar_t* crOnly;
    };
    // CR LF counts as one line end, any other CR or LF as one each: "a\r\r\nb" has an empty line
    // between a and b, and so has "a\n\rb". A line end closes a line and opens none, so "a\r\n" is
    // one line and the empty text has none.
    const Case cases[] = {
        {L"a\r\nb", {L"a", L"b"}, L"a\rb"},
        {L"a\nb", {L"a", L"b"}, L"a\rb"},
        {L"a\rb", {L"a", L"b"}, L"a\rb"},
        {L"a\r\n", {L"a"}, L"a\r"},
        {L"a\n\n", {L"a", L""}, L"a\r\r"},
        {L"\r\n", {L""}, L"\r"},
        {L"", {}, L""},
        {L"a\r\r\nb", {L"a", L"", L"b"}, L"a\r\rb"},
        {L"a\n\rb", {L"a", L"", L"b"}, L"a\r\rb"},
        {L"a\r\n\r\nb\n", {L"a", L"", L"b"}, L"a\r\rb\r"},
        {L"\ta \x3042\x3000", {L"\ta \x3042\x3000"}, L"\ta \x3042\x3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(Lines(list), c.lines);
        std::wstring expected;
        // Text() ends each line with CR LF, the last one too, even if the source had no end there.
        // WithLineEnds replaces just the ends that exist, so "a\nb" becomes "a\rb".
        for (const std::wstring& line : c.lines)
            expected += line + L"\r\n";
        EXPECT_EQ(list.Text(), expected);
        EXPECT_EQ(WithLineEnds(c.text, L"\r"), c.crOnly);
    }
}

TEST(StringList, IndexOfFindsTheFirstLineEqualIgnoringCase)
{
    TStringList list;
    list.SetText(L"Form1.dfm\r\nUnit1.DFM\r\nunit1.dfm\r\n");
    EXPECT_EQ(list.IndexOf(L"unit1.dfm"), 1);
    EXPECT_EQ(list.IndexOf(L"FORM1.DFM"), 0);
    // The whole line has to match; the start of one is not enough.
    EXPECT_EQ(list.IndexOf(L"Unit1"), -1);
    // The final CR LF adds no empty line that could be found here.
    EXPECT_EQ(list.IndexOf(L""), -1);
}

TEST(StringList, JapaneseTextComesBackByteForByte)
{
    // "object Form1: TForm1", then Caption = 'ファイル' in Shift-JIS, CR LF line ends.
    const std::string bytes = "object Form1: TForm1\r\n  Caption = '\x83\x74\x83\x40\x83\x43\x83\x8B'\r\nend\r\n";
    TStringList list;
    Load(list, bytes);
    ASSERT_EQ(list.Count(), 3);
    // Each pair of bytes becomes one character, so the eight bytes between the quotes are four
    // characters in the list.
    EXPECT_EQ(list[1], L"  Caption = '\x30D5\x30A1\x30A4\x30EB'");
    EXPECT_EQ(Saved(list), bytes);
}

TEST(StringList, LinesReadFromLfAndCrFilesAreSavedWithCrLf)
{
    TStringList list;
    // The kinds of line end are not remembered, and the last line gains one it did not have.
    Load(list, "a\nb\rc");
    EXPECT_EQ(Saved(list), "a\r\nb\r\nc\r\n");
}

// Every byte sequence keeps its bytes; what is no character of code page 932,
// or would be saved as other bytes, is kept as U+DC00 + byte.
TEST(AnsiText, BytesThatAreNoCharacterOrWouldChangeAreKeptAsEscapes)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring text;
    };
    // An escape covers no more than it must: 82 cannot pair with an apostrophe, so the apostrophe
    // stays text. ED 40 does name a character, but saving that would give FA 5C, so both bytes are
    // escaped. The literal for NUL is split because the b after it would be read as another hex
    // digit.
    const Case cases[] = {
        {"Japanese text", "\x93\xfa\x96\x7b\x8c\xea \x81\x40x", L"\x65E5\x672C\x8A9E \x3000x"},
        {"a lone lead byte at the end", "ab\x82", L"ab\xDC82"},
        {"a lead byte before an apostrophe", "\x82'x", L"\xDC82'x"},
        {"a pair the code page lacks", "\x85\x40", L"\xDC85@"},
        {"bytes that are no lead byte", "\xA0\xFD\xFE\xFF", L"\xDCA0\xDCFD\xDCFE\xDCFF"},
        {"NUL", std::string("a\0b", 3), L"a\xDC00" L"b"},
        // NEC-selected IBM kanji: saved back as the IBM code FA 5C.
        {"NEC ED 40", "\xED\x40", L"\xDCED\xDC40"},
        // The NEC row 13 symbol, saved back as 81 E0 of row 2.
        {"NEC 87 90", "\x87\x90", L"\xDC87\xDC90"},
        {"the IBM code of the same kanji", "\xFA\x5C", L"\x7E8A"},
        {"a user-defined character", "\xF0\x40", L"\xE000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked in both directions, since a wrong decoding could still come back as the right
        // bytes.
        EXPECT_EQ(DecodeAnsiText(c.bytes), c.text);
        EXPECT_EQ(EncodeAnsiText(c.text), c.bytes);
    }
}

// Runs through the 256 single bytes and all 65536 pairs. It proves the return of the bytes, not
// the characters they decode to, and stops at the first failure instead of reporting thousands.
TEST(AnsiText, EveryCharacterSizedByteSequenceComesBack)
{
    for (int first = 0; first < 256; ++first) {
        const std::string single(1, static_cast<char>(first));
        ASSERT_EQ(EncodeAnsiText(DecodeAnsiText(single)), single) << first;
        for (int second = 0; second < 256; ++second) {
            const std::string pair = single + static_cast<char>(second);
            ASSERT_EQ(EncodeAnsiText(DecodeAnsiText(pair)), pair) << first << " " << second;
        }
    }
}

TEST(AnsiText, ACharacterTheCodePageCannotHoldIsRefusedWithItsLine)
{
    struct Case {
        std::wstring text;
        const char* message;
    };
    const Case cases[] = {
        {L"caf\x00E9", "1 行目の文字 U+00E9 はコード ページ 932 にありません"},
        {L"a\r\nb\nc\r\xDC82\x20AC", "4 行目の文字 U+20AC はコード ページ 932 にありません"},
        // Characters beyond 16 bits, whether or not their second half looks like a kept byte.
        {L"x\r\n\xD83D\xDE00", "2 行目の文字 U+1F600 はコード ページ 932 にありません"},
        {L"\xD840\xDC00", "1 行目の文字 U+20000 はコード ページ 932 にありません"},
        {L"\xD800", "1 行目の文字 U+D800 はコード ページ 932 にありません"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf<rtl::EConvertError>([&] { EncodeAnsiText(c.text); }), c.message);
}

TEST(StringList, SavingACharacterTheCodePageCannotHoldWritesNothing)
{
    TStringList list;
    list.SetText(L"object Form1: TForm1\r\n  Caption = 'caf\x00E9'\r\nend\r\n");
    rtl::TMemoryStream stream;
    EXPECT_THROW(list.SaveToStream(stream), rtl::EConvertError);
    // The text has to be encoded as a whole before anything is written, or the valid first line
    // would already be in the stream.
    EXPECT_EQ(stream.Length(), 0u);

    const std::filesystem::path path = TempPath(L"tolvex-unsaved.txt");
    // A file left by an earlier run would make the last check fail although nothing was saved.
    std::filesystem::remove(path);
    // Saving to a file puts the path in front of the message and keeps the exception's type.
    EXPECT_EQ(MessageOf<rtl::EConvertError>([&] { list.SaveToFile(path); }),
              "ファイル " + WideToUtf8(path.wstring()) +
                  " を保存できません: 2 行目の文字 U+00E9 はコード ページ 932 にありません");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(StringList, FilesAreLoadedAndSavedAsTheyAre)
{
    const std::filesystem::path path = TempPath(L"tolvex-lines.txt");
    // E9 could begin a pair, but CR cannot complete one. So E9 is kept as U+DCE9 and the CR LF
    // after it still ends the line.
    const std::string bytes = "\x83\x74\x83\x40\x83\x43\x83\x8B\r\ncaf\xE9\r\n";
    {
        // The bytes are written without TStringList, so that the loading is tested against a file
        // it did not make. The block closes the file before it is loaded.
        rtl::TFileStream file(path, rtl::FileMode::Create);
        file.WriteBuffer(bytes.data(), bytes.size());
    }
    TStringList list;
    list.LoadFromFile(path);
    EXPECT_EQ(Lines(list), (std::vector<std::wstring>{L"\x30D5\x30A1\x30A4\x30EB", L"caf\xDCE9"}));
    list.Add(L"end");
    list.SaveToFile(path);
    {
        rtl::TFileStream file(path, rtl::FileMode::OpenRead);
        rtl::TMemoryStream saved;
        saved.CopyFrom(file);
        EXPECT_EQ(saved.ToString(), bytes + "end\r\n");
    }

    std::filesystem::remove(path);
    EXPECT_THROW(list.LoadFromFile(path), rtl::EFOpenError);
    // A failed load leaves the list as it was: the two loaded lines and the added one.
    EXPECT_EQ(list.Count(), 3);
}
