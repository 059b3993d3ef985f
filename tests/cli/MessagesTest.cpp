/*
 * Runs tolvexc on input that fails and compares its standard error word for word, in English and
 * in Japanese. Together the tests fix three parts of a message: its language, taken from the
 * locale variables; its place, a line and column in text or a byte offset in binary; and the
 * system's own reason after it. Most inputs are small forms made here with one known fault, so the
 * expected place can be counted by hand. The disk tests need file systems of their own and are
 * skipped where these can't be mounted.
 */
#include "TolvexcFixture.h"

#include <cerrno>
#include <cstring>
#include <locale.h>
#include <sys/mount.h>

using namespace std::string_literals;

namespace {

// A form whose one line, "  Caption = '表示' ?", fails at its "?".
const std::string BadForm = "object Form1: TForm1\n  Caption = '\x95\x5C\x8E\xA6' ?\nend\n";

// The system's text of an errno value in the Japanese locale, as UTF-8.
std::string JapaneseReason(int code)
{
    const locale_t japanese = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "ja_JP.UTF-8", nullptr);
    // Without the Japanese locale on the machine the reason is expected in the test's own
    // language.
    if (japanese == nullptr)
        return std::strerror(code);
    // Copied into the string before freelocale, after which the C string may no longer be used.
    std::string text = strerror_l(code, japanese);
    freelocale(japanese);
    return text;
}

// A file system of its own for the test's folder, removed with the object.
class Mount {
public:
    Mount(const std::filesystem::path& where, const char* options) : where_(where)
    {
        std::filesystem::create_directories(where);
        mounted_ = ::mount("tolvexc-test", where.c_str(), "tmpfs", 0, options) == 0;
    }
    ~Mount()
    {
        if (mounted_)
            ::umount(where_.c_str());
    }
    bool Mounted() const { return mounted_; }
    void ReadOnly() { mounted_ = ::mount("", where_.c_str(), "", MS_REMOUNT | MS_RDONLY, nullptr) == 0 && mounted_; }

private:
    std::filesystem::path where_;
    bool mounted_;
};

}  // namespace

TEST_F(Tolvexc, SpeaksTheLanguageTheLocaleAsksFor)
{
    Write("bad.txt", BadForm);
    const std::string english = "bad.txt:2:18: identifier expected\n";
    const std::string japanese = "bad.txt:2:18: 識別子が必要です\n";
    // LC_ALL goes before LC_MESSAGES and that before LANG, and an empty variable counts as unset,
    // so "LC_ALL= LC_MESSAGES= LANG=ja" is Japanese. A language without messages of its own, as
    // German here, gives English.
    struct Case {
        const char* locale;
        const std::string& err;
    } const cases[] = {
        {"", english},
        {"LANG=ja_JP.UTF-8", japanese},
        {"LC_ALL=ja_JP.UTF-8 LANG=en_US.UTF-8", japanese},
        {"LANG=en_US.UTF-8 LC_MESSAGES=ja_JP.UTF-8", japanese},
        {"LC_ALL=C LANG=ja_JP.UTF-8", english},
        {"LC_ALL= LC_MESSAGES= LANG=ja", japanese},
        {"LANG=de_DE.UTF-8", english},
    };
    for (const auto& c : cases) {
        const auto result = Shell(std::string(c.locale) + " \"$TOLVEXC\" to-binary bad.txt -o bad.dfm");
        EXPECT_EQ(result.exitCode, 1) << c.locale;
        EXPECT_EQ(result.err, c.err) << c.locale;
    }
}

// Each failure of a batch in both languages, the summary line included.
TEST_F(Tolvexc, GivesEveryFailureOfABatchInBothLanguages)
{
    Write("bad.txt", BadForm);
    Write("text.dfm", Sample("text/AboutBox.dfm"));
    Write("binary.dfm", Sample("binary/AboutBox.dfm"));
    // Only binary.dfm is a binary form that can be read, so the summary counts 1 converted and 3
    // failed. One bad file doesn't stop those after it.
    const std::string arguments = " to-text --out-dir out bad.txt text.dfm binary.dfm missing.dfm";
    const auto english = Run(arguments);
    EXPECT_EQ(english.exitCode, 1);
    EXPECT_EQ(english.err,
              "bad.txt: not a binary form: it begins neither with FF 0A 00 (a binary form file) nor with TPF0 "
              "(a bare binary form stream)\n"
              "text.dfm: not a binary form: it begins neither with FF 0A 00 (a binary form file) nor with TPF0 "
              "(a bare binary form stream)\n"
              "missing.dfm: cannot open file missing.dfm: No such file or directory\n"
              "tolvexc: 4 files, 1 converted, 3 failed\n");
    const auto japanese = Shell("LANG=ja_JP.UTF-8 \"$TOLVEXC\"" + arguments);
    EXPECT_EQ(japanese.exitCode, 1);
    const std::string notBinary = "バイナリ形式のフォームではありません: FF 0A 00 (バイナリ形式のフォーム ファイル) でも "
                                  "TPF0 (ヘッダーのないバイナリ形式のフォーム ストリーム) でも始まっていません\n";
    EXPECT_EQ(japanese.err, "bad.txt: " + notBinary + "text.dfm: " + notBinary +
                                "missing.dfm: ファイル missing.dfm は開けません: " + JapaneseReason(ENOENT) + "\n" +
                                "tolvexc: 4 個のファイル、1 個が変換済み、3 個が失敗\n");

    // One output for two inputs is a usage error: status 2 and not the 1 of a failed conversion,
    // and in Japanese too.
    const auto usage = Shell("LANG=ja_JP.UTF-8 \"$TOLVEXC\" to-text -o one.txt bad.txt text.dfm");
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.err, "tolvexc: -o で指定できる入力ファイルは 1 つだけです。複数の入力には --out-dir か "
                         "--in-place が必要です\n詳しくは --help を付けて実行してください。\n");
    // The help stays in English under a Japanese locale; only the messages are translated.
    const auto help = Shell("LANG=ja_JP.UTF-8 \"$TOLVEXC\" check --help");
    EXPECT_NE(help.out.find("Refused: check writes nothing"), std::string::npos) << help.out;
}

// The column is where the failing token starts, in characters as an editor
// counts them: a tab is one, and so is a double-byte character of the code
// page or a character of a UTF-8 text.
TEST_F(Tolvexc, PlacesTextFailuresAtTheLineAndColumnOfTheirToken)
{
    struct Case {
        const char* name;
        std::string text;
        const char* err;
    } const cases[] = {
        {"first.txt", "?bject Form1: TForm1\nend\n", "first.txt:1:1: OBJECT expected"},
        {"last.txt", "object Form1: TForm1\n  Left = ?\nend\n", "last.txt:2:10: invalid property value"},
        {"tab.txt", "object Form1: TForm1\n\tLeft = ?\nend\n", "tab.txt:2:9: invalid property value"},
        {"shiftjis.txt", BadForm, "shiftjis.txt:2:18: identifier expected"},
        {"utf8.txt", "\xEF\xBB\xBFobject Form1: TForm1\n  Caption = '\xC3\xA9\xC3\xBC' ?\nend\n",
         "utf8.txt:2:18: identifier expected"},
        {"number.txt", "object Form1: TForm1\n  Left = 1.2.3\nend\n",
         "number.txt:2:10: '1.2.3' is not a floating-point number"},
        // Strings with codes and doubled quotes are decoded over their own
        // bytes; the columns after them stay those of the line as written.
        {"codes.txt", "object Form1: TForm1\n  Caption = 'a'#13'\x95\x5C' ?\nend\n", "codes.txt:2:23: identifier expected"},
        {"quotes.txt", "object Form1: TForm1\r\n  Caption = 'a''b' ?\r\nend\r\n", "quotes.txt:2:20: identifier expected"},
        {"end.txt", "object Form1: TForm1\n  Left = 8\n", "end.txt:3:1: identifier expected"},
    };
    std::string inputs;
    std::string expected;
    for (const auto& c : cases) {
        Write(c.name, c.text);
        inputs += " "s + c.name;
        // The suffix makes the newline a std::string; two C strings can't be added.
        expected += c.err + "\n"s;
    }
    // Two jobs may finish in any order, yet the messages must come in the order of the inputs. The
    // --unicode option must not move a column.
    for (const char* style : {"", " --unicode"}) {
        const auto result = Run("to-binary -q -j 2 --out-dir out"s + style + inputs);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, expected) << style;
    }
}

TEST_F(Tolvexc, PlacesBinaryFailuresAtTheValueOrRecordThatFailed)
{
    // TPF0, the class and the object name, then "Left" with the integer 8
    // from byte 22, and "Tag" whose value at byte 28 has no valid tag.
    const std::string invalid = "TPF0\x06TForm1\x05" "Form1\x04Left\x02\x08\x03Tag\x7F\x00\x00"s;
    // "Left" with a 16-bit integer whose second byte is missing.
    const std::string truncated = "TPF0\x06TForm1\x05" "Form1\x04Left\x03\x08"s;
    // These 16 bytes come before the stream in a form file. Offsets count from the start of the
    // file, so the fault at byte 28 of the bare stream is at 28 + 16 = 44 here.
    const std::string header = "\xFF\x0A\x00TFORM1\x00\x30\x10\x19\x00\x00\x00"s;
    Write("invalid.bin", invalid);
    Write("truncated.bin", truncated);
    Write("invalid.dfm", header + invalid);
    const std::string err = "invalid.bin: at byte 28: invalid property value\n"
                            "truncated.bin: at byte 22: cannot read\n"
                            "invalid.dfm: at byte 44: invalid property value\n";
    EXPECT_EQ(Run("to-text -q --out-dir out invalid.bin truncated.bin invalid.dfm").err, err);
    // check has to place the failures just as to-text does.
    EXPECT_EQ(Run("check -q invalid.bin truncated.bin invalid.dfm").err, err);
    EXPECT_EQ(Shell("LANG=ja_JP.UTF-8 \"$TOLVEXC\" show invalid.dfm").err,
              "invalid.dfm: オフセット 44: 不正なプロパティの値です\n");
}

TEST_F(Tolvexc, ShowsTheFailingLineWithACaretWhenVerbose)
{
    Write("bad.txt", BadForm);
    std::string text = Sample("text/MainForm.dfm");
    // "  Top = " is 8 characters long, so a second space goes in before the number. The form still
    // reads, but writing it back gives one space, and the first difference is at column 9.
    text.insert(text.find("  Top = 107") + 8, " ");
    Write("altered.txt", text);
    const auto result = Run("to-binary -v bad.txt -o bad.dfm");
    // The caret has 19 spaces before it although the column is 18: each kanji is one character but
    // two cells wide on a terminal.
    EXPECT_EQ(result.err, "bad.txt:2:18: identifier expected\n"
                          "  Caption = '表示' ?\n"
                          "                   ^\n");
    // Input from a pipe gets no line and caret, even with -v.
    const auto piped = Run("to-binary -v", "bad.txt");
    EXPECT_EQ(piped.err, "-:2:18: identifier expected\n");
    const auto check = Run("check -v altered.txt");
    EXPECT_EQ(check.err, "altered.txt:3:9: does not come back byte for byte\n"
                         "  Top =  107\n"
                         "        ^\n");
}

TEST_F(Tolvexc, NamesTheSystemsReasonAfterItsOwn)
{
    Write("form.txt", Sample("text/AboutBox.dfm"));
    Write("folder/keep", "");
    // Run hands its arguments to a shell, so the redirection in the last case works. Every write
    // to /dev/full fails as if the disk were full, with no need for a small file system.
    struct Case {
        const char* arguments;
        const char* err;
    } const cases[] = {
        {"to-text gone/form.dfm -o form.out", "gone/form.dfm: cannot open file gone/form.dfm: No such file or directory\n"},
        {"to-binary form.txt -o folder", "folder: cannot create file folder: Is a directory\n"},
        {"to-binary folder -o form.out", "tolvexc: folder: is a directory; -r converts the *.dfm files below it\n"
                                         "Run with --help for more information.\n"},
        {"to-binary form.txt -o /dev/full", "/dev/full: cannot write: No space left on device\n"},
        {"to-binary form.txt > /dev/full", "standard output: cannot write: No space left on device\n"},
    };
    for (const auto& c : cases) {
        const auto result = Run(c.arguments);
        EXPECT_NE(result.exitCode, 0) << c.arguments;
        EXPECT_EQ(result.err, c.err) << c.arguments;
    }
    // With the descriptors above the standard ones closed, four leave one
    // for the input and none for the output.
    const auto descriptors = Shell("bash -c 'for fd in /proc/$$/fd/*; do n=${fd##*/}; [ $n -gt 2 ] && eval \"exec $n>&-\"; "
                                   "done; ulimit -n 4 && \"$TOLVEXC\" to-binary form.txt -o form.dfm'");
    EXPECT_EQ(descriptors.err, "form.dfm: cannot create file form.dfm: Too many open files\n");
    // None of the failed runs may leave an output or a temporary file behind.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"folder", "folder/keep", "form.txt"}));
}

// A full disk and a read-only one, each a small file system of the test's
// own: the old file stays whole and no temporary file is left.
TEST_F(Tolvexc, SaysThatTheDiskIsFullOrReadOnlyAndLeavesTheOldFileWhole)
{
    // 3000 lines of 64 hexadecimal digits are 96,000 bytes of data, more than the 65,536 that
    // size=64k allows, so the write must fail partway.
    std::string large = "object Form1: TForm1\r\n  Data = {";
    for (int i = 0; i < 3000; ++i)
        large += "\r\n    0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
    Write("large.txt", large + "}\r\nend\r\n");
    Mount full(folder / "full", "size=64k");
    Mount readOnly(folder / "ro", "size=64k");
    if (!full.Mounted() || !readOnly.Mounted())
        GTEST_SKIP() << "mounting a file system needs root: " << std::strerror(errno);
    // Small enough to fit, so the old file itself is whole before the runs.
    const std::string old(20000, 'o');
    Write("full/large.dfm", old);
    Write("ro/large.dfm", old);
    // Only after the old file is in place, as nothing can be written there later.
    readOnly.ReadOnly();

    const auto english = Run("to-binary large.txt -o full/large.dfm");
    EXPECT_EQ(english.exitCode, 1);
    EXPECT_EQ(english.err, "full/large.dfm: cannot write: No space left on device\n");
    const auto readOnlyResult = Run("to-binary large.txt -o ro/large.dfm");
    // A read-only file system already refuses the new file, so the message speaks of creating and
    // not of writing.
    EXPECT_EQ(readOnlyResult.err, "ro/large.dfm: cannot create file ro/large.dfm: Read-only file system\n");
    const auto fullJapanese = Shell("LANG=ja_JP.UTF-8 \"$TOLVEXC\" to-binary large.txt -o full/large.dfm");
    EXPECT_EQ(fullJapanese.err, "full/large.dfm: ストリームへの書き込みエラー: " + JapaneseReason(ENOSPC) + "\n");
    for (const char* name : {"full/large.dfm", "ro/large.dfm"})
        EXPECT_EQ(Read(name), old) << name;
    // The old file alone: a temporary file left by the failed writes would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "full"), {}), 1);
}
