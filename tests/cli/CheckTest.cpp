/*
 * Runs the check subcommand on forms in a scratch folder and compares its exit code and messages.
 * A form passes when converting it and converting it back gives the same bytes; otherwise the
 * first difference is reported, by line and column for text and by byte offset for binary. One
 * file that fails makes the exit code 1.
 */
#include "TolvexcFixture.h"

using namespace std::string_literals;

TEST_F(Tolvexc, CheckPassesTheSamplesAndWritesNothing)
{
    for (const char* name : SampleNames) {
        // Each name is written in both forms, and the summary below counts them all: six files
        // from three names.
        Write("forms/text/"s + name + ".dfm", Sample("text/"s + name + ".dfm"));
        Write("forms/binary/"s + name + ".dfm", Sample("binary/"s + name + ".dfm"));
    }
    const auto before = Listing();
    const auto result = Run("check -r forms -v");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("forms/text/MainForm.dfm: comes back byte for byte\n"), std::string::npos);
    EXPECT_NE(result.err.find("tolvexc: 6 files, 6 come back byte for byte, 0 failed\n"), std::string::npos);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(Run("check", "forms/binary/MainForm.dfm").exitCode, 0);
}

TEST_F(Tolvexc, CheckReportsTheFirstDifferenceOfAnAlteredFile)
{
    // Tag = 1 stored as a 32-bit integer: the round trip writes the 8-bit form.
    const std::string stream = "TPF0\x06TForm1\x05" "Form1\x03Tag\x04\x01\x00\x00\x00\x00\x00"s;
    // The size field starts at offset 12, after 3 + 7 + 2 bytes. The stream is 28 bytes long and
    // its round trip three bytes shorter, so altered.dfm already differs at byte 12, in the size.
    // The bare stream has no such field and differs first at byte 21, the type byte of the value.
    const std::string header = "\xFF\x0A\x00TFORM1\x00\x30\x10"s + static_cast<char>(stream.size()) + "\0\0\0"s;
    std::string text = Sample("text/MainForm.dfm");
    ASSERT_EQ(text.substr(text.find("  Top = 107")).substr(0, 11), "  Top = 107");
    // Puts a second space in front of 107, at index 8 of the line, which is reported as column 9.
    text.insert(text.find("  Top = 107") + 8, " ");
    Write("altered.txt", text);
    Write("altered.bin", stream);
    Write("altered.dfm", header + stream);
    Write("fine.dfm", Sample("binary/AboutBox.dfm"));

    const auto result = Run("check -q altered.txt altered.bin altered.dfm fine.dfm");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "altered.txt:3:9: does not come back byte for byte\n"
              "altered.bin: at byte 21: does not come back byte for byte\n"
              "altered.dfm: at byte 12: does not come back byte for byte\n");
}

TEST_F(Tolvexc, CheckReportsAFormThatDoesNotConvert)
{
    Write("broken.dfm", "object Form1: TForm1\r\n  Left = \r\n");
    const auto result = Run("check broken.dfm");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "broken.dfm:3:1: invalid property value\n");
}
