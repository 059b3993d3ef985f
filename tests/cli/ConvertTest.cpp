/*
 * Runs the converter over form files placed in the fixture's folder and compares the exit codes,
 * the output streams and the resulting files with the stored samples. Each test writes its inputs,
 * runs one or more command lines on them and reads back what then stands in the folder.
 * Conversions of single files, pipes and devices come first, then whole trees walked with -r, and
 * last the failures and what they must leave alone.
 */
#include "TolvexcFixture.h"

#include <cstdint>
#include <cstring>

#include <sys/stat.h>

using namespace std::string_literals;

namespace {

// The bare stream inside a binary form file: after the header's class name,
// its zero byte, the memory flags and the data size.
std::string BareStreamOf(const std::string& file)
{
    // The search starts at 3 because the header FF 0A 00 has a zero of its own at offset 2. The 7
    // bytes skipped are the name's closing zero, two bytes of flags and four of size, so the file
    // must have a complete header.
    return file.substr(file.find('\0', 3) + 7);
}

}  // namespace

TEST_F(Tolvexc, ConvertsTheSamplesBetweenFilesInBothDirections)
{
    for (const char* name : SampleNames) {
        const std::string text = Sample("text/"s + name + ".dfm");
        const std::string binary = Sample("binary/"s + name + ".dfm");
        Write("in.dfm", binary);
        Write("in.txt", text);

        const auto toText = Run("to-text in.dfm -o out.txt");
        EXPECT_EQ(toText.exitCode, 0) << name << toText.err;
        EXPECT_EQ(Read("out.txt"), text) << name;
        const auto toBinary = Run("to-binary in.txt -o out.dfm");
        EXPECT_EQ(toBinary.exitCode, 0) << name << toBinary.err;
        EXPECT_EQ(Read("out.dfm"), binary) << name;
        // A successful run is silent: neither stream may carry anything when the result goes to a
        // file.
        EXPECT_EQ(toText.out + toText.err + toBinary.out + toBinary.err, "");
    }
}

TEST_F(Tolvexc, ConvertsPipesAndBareStreams)
{
    const std::string text = Sample("text/MainForm.dfm");
    const std::string binary = Sample("binary/MainForm.dfm");
    Write("form.txt", text);
    Write("form.dfm", binary);
    Write("form.bin", BareStreamOf(binary));
    // Guards the helper itself: if it cut at the wrong byte, the comparisons below would test the
    // wrong thing.
    ASSERT_EQ(BareStreamOf(binary).substr(0, 4), "TPF0");

    // The form comes in on standard input here, with and without the operand "-", and the result
    // is taken from standard output.
    EXPECT_EQ(Run("to-text", "form.dfm").out, text);
    EXPECT_EQ(Run("to-text -", "form.bin").out, text);
    EXPECT_EQ(Run("to-binary", "form.txt").out, binary);
    EXPECT_EQ(Run("to-binary --bare", "form.txt").out, BareStreamOf(binary));
    EXPECT_EQ(Run("convert form.dfm").out, text);
    EXPECT_EQ(Run("convert --bare - -o copy.bin", "form.txt").exitCode, 0);
    EXPECT_EQ(Read("copy.bin"), BareStreamOf(binary));
    // A named pipe given by its path cannot seek.
    ASSERT_EQ(mkfifo((folder / "fifo.dfm").c_str(), 0600), 0);
    // Opening a named pipe for writing blocks until a reader opens it, so cat must run in the
    // background; otherwise this call would not return and the converter would never start. The 0
    // checked is the shell's, not cat's.
    ASSERT_EQ(std::system(("cat '" + (folder / "form.dfm").string() + "' > '" + (folder / "fifo.dfm").string() +
                           "' &").c_str()), 0);
    EXPECT_EQ(Run("to-text fifo.dfm").out, text);
    // A device is written into, never renamed over.
    EXPECT_EQ(Run("to-text form.dfm -o /dev/null").exitCode, 0);
    // The exit code alone would not show a rename: a run with enough rights could put a regular
    // file in the device's place and still succeed.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// A binary form file larger than the output buffer streams into a file, and
// its header's data size is written when the stream is done; standard output
// and a named pipe, which cannot seek, get the same file whole.
TEST_F(Tolvexc, StreamsALargeBinaryFormFileAndWritesItsDataSizeLast)
{
    std::string text = "object Big: TBig\r\n  Data = {";
    // Each line is one hex digit repeated 64 times, which is 32 bytes of data, so 40000 lines make
    // 1280000 bytes. The digit changes from line to line, so a block lost or written twice in the
    // stream is likely to show.
    for (int line = 0; line < 40000; ++line)
        text += "\r\n    " + std::string(64, "0123456789ABCDEF"[line % 16]);
    text += "}\r\nend\r\n";
    Write("big.txt", text);

    ASSERT_EQ(Run("to-binary big.txt -o big.dfm").exitCode, 0);
    const std::string file = Read("big.dfm");
    ASSERT_GT(file.size(), 1280000u);
    // The s suffix keeps the zeros inside the literal; without it the string would end after FF
    // 0A. The header is 10 bytes here: 3 of signature, 4 of name, 1 zero and 2 of flags.
    const std::string header = "\xFF\x0A\x00TBIG\x00\x30\x10"s;
    ASSERT_EQ(file.substr(0, header.size()), header);
    std::uint32_t size = 0;
    std::memcpy(&size, file.data() + header.size(), 4);
    // The size counts only what follows its own four bytes, so the 10 header bytes and those 4 are
    // taken off the file's length.
    EXPECT_EQ(size, file.size() - header.size() - 4);
    // The text built above must have the converter's own layout, with 64 digits to a line, four
    // spaces of indent and the brace right after the last digit, or this exact comparison would
    // fail.
    EXPECT_EQ(Run("to-text big.dfm").out, text);

    EXPECT_EQ(Run("to-binary big.txt").out, file);
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    // The reader starts first, in the background, since the converter's open of the pipe waits for
    // it. The closing wait holds the shell until cat has copied the last bytes; without it
    // piped.dfm could be read while still incomplete.
    EXPECT_EQ(Shell("cat fifo > piped.dfm & $TOLVEXC to-binary big.txt -o fifo; wait").exitCode, 0);
    EXPECT_EQ(Read("piped.dfm"), file);
}

TEST_F(Tolvexc, ConvertTwiceBringsBothFormsBackIdentical)
{
    for (const char* name : SampleNames) {
        const std::string binary = Sample("binary/"s + name + ".dfm");
        Write("start.dfm", binary);
        // The same subcommand goes both ways: the first run sees binary and writes text, the
        // second sees that text and writes binary.
        ASSERT_EQ(Run("convert start.dfm -o once.dfm").exitCode, 0);
        ASSERT_EQ(Run("convert once.dfm -o twice.dfm").exitCode, 0);
        EXPECT_EQ(Read("once.dfm"), Sample("text/"s + name + ".dfm")) << name;
        EXPECT_EQ(Read("twice.dfm"), binary) << name;
    }
    // A tree of both forms, each converted by its own first bytes, twice.
    Write("tree/a.dfm", Sample("binary/MainForm.dfm"));
    // The two files start in opposite forms, so after one run a.dfm is text and b.dfm binary, and
    // after the second each is back at its first form.
    Write("tree/sub/b.dfm", Sample("text/AboutBox.dfm"));
    ASSERT_EQ(Run("convert -r tree --out-dir once").exitCode, 0);
    ASSERT_EQ(Run("convert -r once --out-dir twice").exitCode, 0);
    EXPECT_EQ(Read("once/a.dfm"), Sample("text/MainForm.dfm"));
    EXPECT_EQ(Read("once/sub/b.dfm"), Sample("binary/AboutBox.dfm"));
    EXPECT_EQ(Read("twice/a.dfm"), Read("tree/a.dfm"));
    EXPECT_EQ(Read("twice/sub/b.dfm"), Read("tree/sub/b.dfm"));
}

TEST_F(Tolvexc, WalksDirectoriesForFormFilesOfAnyCaseAndKeepsTheirRelativePaths)
{
    const std::string binary = Sample("binary/AboutBox.dfm");
    for (const char* name : {"src/A.dfm", "src/sub/B.DFM", "src/sub/deeper/C.Dfm"})
        Write(name, binary);
    Write("src/notes.txt", "not a form");
    Write("src/sub/B.dfm.bak", "not a form either");
    Write("single.dfm", binary);

    // Files found below src keep their path relative to src, while single.dfm, named directly,
    // lands at the top of out under its own name. The three workers must not affect the result.
    const auto result = Run("to-text -r -j 3 src single.dfm --out-dir out");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The listing holds folders as well as files and comes in sorted order. The names notes.txt
    // and B.dfm.bak are missing because neither ends in the form extension.
    const std::vector<std::string> expected = {
        "out", "out/A.dfm", "out/single.dfm", "out/sub", "out/sub/B.DFM", "out/sub/deeper", "out/sub/deeper/C.Dfm"};
    std::vector<std::string> outputs;
    for (const auto& name : Listing())
        if (name.starts_with("out"))
            outputs.push_back(name);
    EXPECT_EQ(outputs, expected);
    EXPECT_EQ(Read("out/sub/deeper/C.Dfm"), Sample("text/AboutBox.dfm"));

    // On the way back out is itself the tree, so single.dfm is now found by the walk rather than
    // named, and the mixed-case extensions must be recognised once more.
    const auto back = Run("to-binary -r out --out-dir back");
    EXPECT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(Read("back/sub/deeper/C.Dfm"), binary);
    EXPECT_EQ(Read("back/single.dfm"), binary);
}

// Into a folder the run makes, the results are simply created; over results
// of an earlier run, each replaced file keeps its permissions.
TEST_F(Tolvexc, ConvertsATreeIntoANewFolderAndOverItsEarlierResultsKeepingTheirPermissions)
{
    const std::string binary = Sample("binary/AboutBox.dfm");
    Write("src/A.dfm", binary);
    Write("src/sub/B.dfm", binary);
    ASSERT_EQ(Run("to-text -r src --out-dir out").exitCode, 0);
    EXPECT_EQ(Read("out/sub/B.dfm"), Sample("text/AboutBox.dfm"));

    using std::filesystem::perms;
    // Mode 0640 differs from the 0644 that a common umask of 022 gives a new file, so a
    // replacement that did not carry the old mode over would be noticed.
    const auto permissions = perms::owner_read | perms::owner_write | perms::group_read;
    std::filesystem::permissions(folder / "out/sub/B.dfm", permissions);
    // The stale bytes prove that the second run really writes; a run that skipped existing results
    // would leave them.
    Write("out/A.dfm", "stale");
    const auto again = Run("to-text -r src --out-dir out");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Read("out/A.dfm"), Sample("text/AboutBox.dfm"));
    EXPECT_EQ(std::filesystem::status(folder / "out/sub/B.dfm").permissions(), permissions);
}

TEST_F(Tolvexc, ReportsOneLinePerFailedFileInInputOrderAndGoesOn)
{
    const std::string binary = Sample("binary/MainForm.dfm");
    // Half a file still begins with a valid header, so it is taken for a binary form and fails
    // only while its content is being read.
    const std::string truncated = binary.substr(0, binary.size() / 2);
    for (int i = 0; i < 12; ++i) {
        const bool bad = i == 3 || i == 7 || i == 8;
        // Numbering from 10 gives every name two digits, so name order is also number order: i =
        // 3, 7 and 8 become f13, f17 and f18. The last two are neighbours, which parallel workers
        // can easily finish in the wrong order.
        Write("src/f" + std::to_string(10 + i) + ".dfm", bad ? truncated : binary);
    }
    const auto quiet = Run("to-text -q -r src -j 4 --out-dir out");
    EXPECT_EQ(quiet.exitCode, 1);
    EXPECT_EQ(quiet.err,
              "src/f13.dfm: at byte 1023: cannot read\n"
              "src/f17.dfm: at byte 1023: cannot read\n"
              "src/f18.dfm: at byte 1023: cannot read\n");
    EXPECT_FALSE(Exists("out/f13.dfm"));
    EXPECT_EQ(Read("out/f19.dfm"), Sample("text/MainForm.dfm"));

    // Without -q the summary line follows the failures. The failure lines must equal those of the
    // run with four workers, so their order does not depend on -j.
    const auto summarised = Run("to-text -r src -j 2 --out-dir out2");
    EXPECT_EQ(summarised.err, quiet.err + "tolvexc: 12 files, 9 converted, 3 failed\n");
}

TEST_F(Tolvexc, NamesTheLineOfATextErrorAndWritesNoOutput)
{
    Write("bad.txt", "object Form1: TForm1\r\n  Left = 10\r\n  Caption = 'unterminated\r\nend\r\n");
    Write("kept.dfm", "earlier output");
    const auto result = Run("to-binary bad.txt -o kept.dfm");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "bad.txt:3:13: invalid string constant\n");
    EXPECT_EQ(Read("kept.dfm"), "earlier output");
    EXPECT_EQ(Run("to-binary bad.txt -o new.dfm").exitCode, 1);
    EXPECT_EQ(Run("to-binary", "bad.txt").out, "");
    // Neither new.dfm nor a temporary file may remain after the three failed runs.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"bad.txt", "kept.dfm"}));
}
