/*
 * Checks message formatting, streams in memory and on disk, and code page conversion against
 * results written out in full. Message templates are looked up by identifier and filled by Format,
 * so rewording one in the table breaks the expectations here. On both kinds of stream, reads,
 * writes and seeks move one shared position, so the order of calls within a test decides what each
 * one sees.
 */
#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/Format.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace rtl;

TEST(Format, FillsPlainAndIndexedDirectives)
{
    // The text is passed first and the number second, yet the number comes out first: the template
    // picks its arguments by index, not by order.
    EXPECT_EQ(Format(LoadStr(SParseError), {"文字列定数が不正です", 12}), "12 行で文字列定数が不正です");
    EXPECT_EQ(Format(LoadStr(SCharExpected), {"="}), "''='' が必要です");
    EXPECT_EQ(Format(LoadStr(SAssignError), {"TFont", "TBrush"}), "TFont を TBrush に代入することはできません");
    EXPECT_EQ(Format("100%% %s%d", {"a", -5}), "100% a-5");
}

TEST(StringTable, HoldsTheExactTexts)
{
    EXPECT_STREQ(LoadStr(SInvalidImage), "不正なストリーム フォーマット");
    EXPECT_STREQ(LoadStr(SReadError), "ストリームからの読み込みエラー");
    EXPECT_STREQ(LoadStr(SInvalidPropertyValue), "不正なプロパティの値です");
    EXPECT_STREQ(LoadStr(SWriteError), "ストリームへの書き込みエラー");
}

TEST(MemoryStream, ReadsWritesAndSeeks)
{
    TMemoryStream stream;
    stream.WriteBuffer("abcdef", 6);
    EXPECT_EQ(stream.Size(), 6);
    // Writing left the position at 6, so four back is 2 and the next two bytes are "cd".
    stream.Seek(-4, SeekOrigin::Current);
    char two[2];
    stream.ReadBuffer(two, 2);
    EXPECT_EQ(std::string(two, 2), "cd");
    char many[10];
    EXPECT_EQ(stream.Read(many, 10), 2u);
    EXPECT_EQ(stream.Read(many, 10), 0u);
    // Read reports a short count at the end, while ReadBuffer must deliver the full count or
    // throw.
    EXPECT_THROW(stream.ReadBuffer(many, 1), EReadError);
    // Position 8 lies two past the size of 6; the write fills the gap with zeros and makes the
    // size 9. The expected view needs its explicit length because of those zeros.
    stream.SetPosition(8);
    stream.WriteBuffer("z", 1);
    EXPECT_EQ(stream.View(), std::string_view("abcdef\0\0z", 9));
    // Shrinking to 3 drops "def" for good: growing again to 5 yields zeros, not the old bytes.
    stream.SetSize(3);
    stream.SetSize(5);
    EXPECT_EQ(stream.View(), std::string_view("abc\0\0", 5));
}

TEST(MemoryStream, KeepsItsBytesWhileGrowing)
{
    TMemoryStream stream;
    std::string expected;
    // The pieces add up to 108890 bytes, written a few at a time.
    for (int i = 0; i < 20000; ++i) {
        const std::string piece = std::to_string(i) + ",";
        stream.WriteBuffer(piece.data(), piece.size());
        expected += piece;
    }
    EXPECT_EQ(stream.View(), expected);
}

TEST(FileStream, ReportsFilesThatCannotBeOpenedOrCreated)
{
    // The directory itself is absent, so creating the file fails as well as opening it.
    const auto missing = std::filesystem::temp_directory_path() / "tolvex-no-such-dir" / "x.dfm";
    try {
        TFileStream stream(missing, FileMode::OpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "ファイル " + std::string(reinterpret_cast<const char*>(missing.u8string().c_str())) + " は開けません");
    }
    EXPECT_THROW(TFileStream(missing, FileMode::Create), EFCreateError);
}

TEST(FileStream, WritesAndReadsBack)
{
    const auto path = std::filesystem::temp_directory_path() / u8"tolvex-ファイル.bin";
    {
        // The inner scope destroys the writer before the same path is opened for reading.
        TFileStream out(path, FileMode::Create);
        out.WriteBuffer("TPF0", 4);
    }
    {
        TFileStream in(path, FileMode::OpenRead);
        char bytes[8];
        EXPECT_EQ(in.Read(bytes, 8), 4u);
        EXPECT_EQ(std::string(bytes, 4), "TPF0");
        // The short read stopped at 4, so two back gives 2.
        EXPECT_EQ(in.Seek(-2, SeekOrigin::Current), 2);
    }
    std::filesystem::remove(path);
}

TEST(CodePage, KnowsTheLeadBytesOfShiftJis)
{
    const CodePage sjis = CodePage::FromNumber(932);
    EXPECT_TRUE(sjis.IsDoubleByte());
    EXPECT_TRUE(sjis.IsLeadByte(0x81));
    EXPECT_TRUE(sjis.IsLeadByte(0x9F));
    EXPECT_TRUE(sjis.IsLeadByte(0xE0));
    EXPECT_TRUE(sjis.IsLeadByte(0xFC));
    EXPECT_FALSE(sjis.IsLeadByte(0x80));
    EXPECT_FALSE(sjis.IsLeadByte(0xA0));
    EXPECT_FALSE(sjis.IsLeadByte('A'));
    EXPECT_FALSE(CodePage::FromNumber(0).IsLeadByte(0x81));
    EXPECT_TRUE(CodePage::FromNumber(936).IsLeadByte(0xFE));
}

TEST(CodePage, ConvertsUtf16IntoTheCodePage)
{
    const CodePage sjis = CodePage::FromNumber(932);
    // The literal is split because a hex escape would otherwise take the following "b" as another
    // digit.
    EXPECT_EQ(sjis.FromUtf16(u"aあb"), "a\x82\xA0" "b");
    EXPECT_EQ(sjis.FromUtf16(u"\u3000"), "\x81\x40");
    // A character the code page lacks becomes a question mark instead of failing the conversion.
    EXPECT_EQ(CodePage::FromNumber(0).FromUtf16(u"a\u00E9\u3042"), "a\xE9?");
}

// Bytes of the code page to UTF-16; bytes that are no text of it give
// nothing rather than a replacement character.
TEST(CodePage, ConvertsTheCodePageIntoUtf16)
{
    const CodePage sjis = CodePage::FromNumber(932);
    EXPECT_EQ(sjis.ToUtf16("a\x82\xA0" "b\xB1"), u"a\u3042b\uFF71");
    EXPECT_EQ(sjis.ToUtf16(""), u"");
    // A lead byte with no trail byte refuses the whole text, including the valid "a" before it.
    EXPECT_EQ(sjis.ToUtf16("a\x82"), std::nullopt);
    EXPECT_EQ(sjis.ToUtf16(std::string(300, 'x') + "\x88\xF3"), std::u16string(300, u'x') + u"\u5370");
    EXPECT_EQ(CodePage::FromNumber(0).ToUtf16("a\xE9\xFF"), u"a\u00E9\u00FF");
}

TEST(CodePage, RefusesAnUnknownCodePage)
{
    EXPECT_THROW(CodePage::FromNumber(12345), Exception);
}

#ifdef _WIN32
TEST(CodePage, TheTestSystemRunsWithTheJapaneseCodePage)
{
    EXPECT_EQ(CodePage::System().Number(), 932u);
}
#endif
