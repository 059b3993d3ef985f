/*
 * Runs the program with good and bad command lines and checks the exit code and both output
 * streams. Usage errors end with 2 before any file is written, files that fail end with 1, and
 * help and version end with 0. Messages go to the error stream, so standard output has to stay
 * empty when a run fails. Usage errors and help are matched by fragments, while errors about files
 * are compared whole.
 */
#include "TolvexcFixture.h"

#include "TolvexVersion.h"

TEST_F(Tolvexc, EndsWithExitCodeTwoOnUsageErrorsBeforeTouchingAnyFile)
{
    // These are valid binary forms, so a command line that slipped through would convert them and
    // show in the listing at the end.
    Write("a.dfm", Sample("binary/AboutBox.dfm"));
    Write("b.dfm", Sample("binary/AboutBox.dfm"));
    Write("dir/c.dfm", Sample("binary/AboutBox.dfm"));
    Write("other/a.dfm", Sample("binary/AboutBox.dfm"));
    // Two cases hide a clash of targets: a.dfm and other/a.dfm would both become out/a.dfm, and
    // dir/../a.dfm is a.dfm spelled another way, which shows only once the path is resolved.
    struct Case {
        const char* arguments;
        const char* message;
    } const cases[] = {
        {"", "A subcommand is required"},
        {"to-text a.dfm b.dfm", "several inputs need --out-dir or --in-place"},
        {"to-text a.dfm b.dfm -o x.txt", "-o takes exactly one input file"},
        {"to-text -r dir", "directory inputs need --out-dir or --in-place"},
        {"to-text dir --out-dir out", "dir: is a directory; -r converts the *.dfm files below it"},
        {"to-text a.dfm -o x.txt --in-place", "excludes"},
        {"to-text --codepage 1252 a.dfm", "1252"},
        {"to-text -j 0 a.dfm", "-j"},
        {"to-text -q -v a.dfm", "excludes"},
        {"check a.dfm -o x.txt", "-o"},
        {"to-text --in-place", "--in-place cannot replace standard input"},
        {"to-text - - --out-dir out", "standard input can be read only once"},
        {"to-text a.dfm other/a.dfm --out-dir out", "would both be written to"},
        {"to-text a.dfm dir/../a.dfm --in-place", "would both be written to"},
        {"convert --skip-converted -r dir --in-place", "--skip-converted: convert turns every input into the other form"},
        {"check --skip-converted a.dfm", "--skip-converted: check writes nothing"},
    };
    for (const auto& c : cases) {
        const auto result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        // Only a fragment is looked for, so the wording around it may change; the whole error text
        // is printed when it is not found.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments << "\n" << result.err;
        EXPECT_EQ(result.out, "") << c.arguments;
    }
    // Neither x.txt nor the folder out may appear, not even empty.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.dfm", "b.dfm", "dir", "dir/c.dfm", "other", "other/a.dfm"}));
}

TEST_F(Tolvexc, PrintsHelpWithExamplesAndItsVersion)
{
    const auto help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* sub : {"to-text", "to-binary", "convert", "check", "show"})
        EXPECT_NE(help.out.find(sub), std::string::npos) << sub;
    const auto subHelp = Run("to-binary --help");
    EXPECT_EQ(subHelp.exitCode, 0);
    for (const char* text : {"Output:", "Conversion:", "--bare", "--codepage", "Examples:", "tolvexc to-binary"})
        EXPECT_NE(subHelp.out.find(text), std::string::npos) << text;
    // Each subcommand says what becomes of inputs already in its target form.
    const struct {
        const char* subcommand;
        const char* text;
    } already[] = {
        {"to-text", "Leave inputs that are already text alone"},
        {"to-binary", "Leave inputs that are already binary alone"},
        {"convert", "Refused: convert turns every input into the other form"},
        {"check", "Refused: check writes nothing"},
        {"show", "text forms copied as they are"},
    };
    // Asks each subcommand for its own help, since the same option is described differently from
    // one to the next, and refused by convert and check.
    for (const auto& c : already)
        EXPECT_NE(Run(std::string(c.subcommand) + " --help").out.find(c.text), std::string::npos) << c.subcommand;
    const auto version = Run("--version");
    EXPECT_EQ(version.exitCode, 0);
    // TOLVEX_VERSION is a string literal joined to its neighbours at compile time, so the expected
    // text follows the header and needs no change for a new version.
    EXPECT_EQ(version.out, "tolvexc " TOLVEX_VERSION "\n");
}

TEST_F(Tolvexc, FailsAFileOfTheWrongFormOrOneThatCannotBeOpened)
{
    Write("text.dfm", Sample("text/AboutBox.dfm"));
    Write("binary.dfm", Sample("binary/AboutBox.dfm"));
    struct Case {
        const char* arguments;
        const char* err;
    } const cases[] = {
        {"to-text text.dfm", "text.dfm: not a binary form: it begins neither with FF 0A 00 (a binary form file) "
                             "nor with TPF0 (a bare binary form stream)\n"},
        {"to-binary binary.dfm", "binary.dfm: already a binary form file\n"},
        {"to-text missing.dfm", "missing.dfm: cannot open file missing.dfm: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const auto result = Run(c.arguments);
        // 1 and not 2: the command line was in order and only the file failed.
        EXPECT_EQ(result.exitCode, 1) << c.arguments;
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(Tolvexc, ListsEveryFileWhenVerboseAndOnlyErrorsWhenQuiet)
{
    Write("src/a.dfm", Sample("binary/AboutBox.dfm"));
    // This is the start of a text form, which to-text refuses, so one good and one bad file share
    // the run.
    Write("src/b.dfm", "object");
    const auto verbose = Run("to-text -v -r src --out-dir out");
    // One failure decides the exit code, although a.dfm was converted and is listed as such.
    EXPECT_EQ(verbose.exitCode, 1);
    // The whole text is compared, so the order counts too: a.dfm, then b.dfm, then the summary.
    EXPECT_EQ(verbose.err,
              "src/a.dfm -> out/a.dfm\n"
              "src/b.dfm: not a binary form: it begins neither with FF 0A 00 (a binary form file) "
              "nor with TPF0 (a bare binary form stream)\n"
              "tolvexc: 2 files, 1 converted, 1 failed\n");
    // The folder out still holds a.dfm from the run before, and converting it again brings no
    // complaint. Both the line for a.dfm and the summary are gone.
    const auto quiet = Run("to-text -q -r src --out-dir out");
    EXPECT_EQ(quiet.err, "src/b.dfm: not a binary form: it begins neither with FF 0A 00 (a binary form file) "
                         "nor with TPF0 (a bare binary form stream)\n");
    // One job has to report the same as the default number of jobs.
    EXPECT_EQ(Run("to-text -q -r src --out-dir out -j 1").err, quiet.err);
}
