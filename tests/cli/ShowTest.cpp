/*
 * Runs the show subcommand of the built program on form files and compares exit code, output and
 * messages with the expected ones. Each test writes samples into the fixture's fresh folder, some
 * of them cut short or edited, and starts the program there through Run, or through Shell where
 * pipes or git take part. The text samples double as the expected output for the binary samples of
 * the same name.
 */
#include "TolvexcFixture.h"

using namespace std::string_literals;

TEST_F(Tolvexc, ShowWritesEveryFormAsTextInTheOrderGiven)
{
    const std::string binary = Sample("binary/MainForm.dfm");
    const std::string text = Sample("text/MainForm.dfm");
    const std::string about = Sample("text/AboutBox.dfm");
    Write("form.dfm", binary);
    // Cuts off the file header and leaves the bare stream. The search starts at index 3 to pass
    // the zero byte at index 2 and finds the one that ends the class name; 7 then covers that
    // byte, two more and the four-byte size (1 + 2 + 4).
    Write("bare.dfm", binary.substr(binary.find('\0', 3) + 7));
    Write("text.dfm", text);
    Write("about.dfm", about);
    Write("notes.dfm", "not a form at all\n");
    ASSERT_EQ(Read("bare.dfm").substr(0, 4), "TPF0");

    struct Case {
        const char* arguments;
        std::string out;
    } const cases[] = {
        {"show form.dfm", text},
        {"show bare.dfm", text},
        {"show text.dfm", text},
        // Text is copied as it is, whether it is a form or not.
        {"show notes.dfm", "not a form at all\n"},
        {"show about.dfm form.dfm bare.dfm", about + text + text},
    };
    for (const auto& c : cases) {
        const auto result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.arguments << result.err;
        EXPECT_EQ(result.out, c.out) << c.arguments;
        EXPECT_EQ(result.err, "") << c.arguments;
    }
    for (const char* input : {"form.dfm", "bare.dfm", "text.dfm"}) {
        // The pipeline's exit code is that of the last cat, so a failure of show appears here as
        // wrong text.
        const auto piped = Shell("cat "s + input + " | \"$TOLVEXC\" show | cat");
        EXPECT_EQ(piped.out, text) << input << piped.err;
    }
}

TEST_F(Tolvexc, ShowReportsADamagedFormAndGoesOnWithTheOthers)
{
    const std::string binary = Sample("binary/AboutBox.dfm");
    Write("damaged.dfm", binary.substr(0, binary.size() - 40));
    Write("fine.dfm", binary);
    const auto result = Run("show damaged.dfm fine.dfm missing.dfm");
    EXPECT_EQ(result.exitCode, 1);
    // Nothing of the damaged form reaches standard output, not even the part before the error.
    EXPECT_EQ(result.out, Sample("text/AboutBox.dfm"));
    EXPECT_EQ(result.err, "damaged.dfm: at byte 486: cannot read\n"
                          "missing.dfm: cannot open file missing.dfm: No such file or directory\n");
    const auto directory = Run("show .");
    EXPECT_EQ(directory.exitCode, 2);
    EXPECT_NE(directory.err.find(".: is a directory; show takes form files"), std::string::npos) << directory.err;
}

// The README's two lines make git show a binary form's changes as text.
TEST_F(Tolvexc, ShowServesGitAsTheTextconvOfBinaryForms)
{
    Write("form.dfm", Sample("binary/MainForm.dfm"));
    const auto committed = Shell(
        "git init -q repo && cd repo && git config user.name Tester && git config user.email tester@example.org"
        " && echo '*.dfm diff=dfm' > .gitattributes && git config diff.dfm.textconv \"$TOLVEXC show\""
        " && cp ../form.dfm Main.dfm && git add . && git commit -q -m first"
        " && \"$TOLVEXC\" to-text Main.dfm | sed 's/  Left = 192/  Left = 200/' | \"$TOLVEXC\" to-binary -o Main.dfm");
    ASSERT_EQ(committed.exitCode, 0) << committed.err;
    // Had sed matched nothing, the form would be unchanged and git would have no difference to
    // show below.
    ASSERT_NE(Read("repo/Main.dfm"), Sample("binary/MainForm.dfm"));

    const auto diff = Shell("cd repo && git diff");
    EXPECT_EQ(diff.exitCode, 0) << diff.err;
    EXPECT_NE(diff.out.find("\n-  Left = 192\r\n+  Left = 200\r\n"), std::string::npos) << diff.out;
    EXPECT_EQ(diff.out.find("Binary files"), std::string::npos) << diff.out;

    const auto log = Shell("cd repo && git commit -q -am second && git log -p");
    EXPECT_NE(log.out.find("\n+  Left = 200\r\n"), std::string::npos) << log.out << log.err;
    // The first commit adds the whole form, so its opening line appears with a plus.
    EXPECT_NE(log.out.find("\n+object MainForm: TMainForm\r\n"), std::string::npos) << log.out;
}
