/*
 * Checks --skip-converted, which lets a run succeed on inputs already in the target form instead
 * of failing on them. With --in-place such a file is not touched at all, while with an output
 * folder, a named output or standard output its bytes are copied through. The tests compare the
 * summary counts, the written files and, for files that must stay untouched, their inode and
 * modification time.
 */
#include "TolvexcFixture.h"

#include <sys/stat.h>

namespace {

// The inode and last change of a file: a file that was rewritten or replaced
// shows another.
struct Identity {
    ino_t inode;
    std::int64_t seconds;
    // Needed because a rewrite within the same second would leave the seconds equal.
    long nanoseconds;
    bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const std::filesystem::path& path)
{
    // Zeroed, so a failed stat yields a defined value. EXPECT is used since an ASSERT cannot
    // return from a function that has a result.
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return {info.st_ino, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

}  // namespace

TEST_F(Tolvexc, SkipConvertedTurnsAMixedTreeIntoTextAndASecondRunChangesNothing)
{
    Write("src/Main.dfm", Sample("binary/MainForm.dfm"));
    Write("src/sub/About.dfm", Sample("text/AboutBox.dfm"));
    Write("src/sub/deeper/Options.DFM", Sample("binary/OptionsDialog.dfm"));
    const auto untouched = IdentityOf(folder / "src/sub/About.dfm");

    const auto first = Run("to-text -r --in-place --skip-converted src -v");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "src/Main.dfm -> src/Main.dfm\n"
                         "src/sub/About.dfm: already text, left as it is\n"
                         "src/sub/deeper/Options.DFM -> src/sub/deeper/Options.DFM\n"
                         "tolvexc: 3 files, 2 converted, 1 already text, 0 failed\n");
    EXPECT_EQ(Read("src/Main.dfm"), Sample("text/MainForm.dfm"));
    EXPECT_EQ(Read("src/sub/deeper/Options.DFM"), Sample("text/OptionsDialog.dfm"));
    EXPECT_EQ(IdentityOf(folder / "src/sub/About.dfm"), untouched);

    // Taken after the first run, which replaced the binary form by text; the second run must now
    // leave that text alone.
    const auto before = IdentityOf(folder / "src/Main.dfm");
    const auto second = Run("to-text -r --in-place --skip-converted src");
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.err, "tolvexc: 3 files, 0 converted, 3 already text, 0 failed\n");
    EXPECT_EQ(IdentityOf(folder / "src/Main.dfm"), before);
    // The exact list also shows that in-place conversion left no extra files behind.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"src", "src/Main.dfm", "src/sub", "src/sub/About.dfm",
                                                   "src/sub/deeper", "src/sub/deeper/Options.DFM"}));
}

TEST_F(Tolvexc, SkipConvertedCountsEveryOutcomeOfAMixedTreeWithADamagedFile)
{
    const std::string binary = Sample("binary/AboutBox.dfm");
    Write("src/a.dfm", binary);
    Write("src/b.dfm", Sample("text/MainForm.dfm"));
    Write("src/c.dfm", binary.substr(0, binary.size() / 2));
    Write("src/d.dfm", Sample("binary/OptionsDialog.dfm"));
    Write("src/e.dfm", Sample("text/AboutBox.dfm"));

    // Binary a and d are converted, text b and e copied, and the cut c fails: 2 + 2 + 1 = 5. The
    // single failure sets exit code 1 but does not stop the others.
    const auto toText = Run("to-text -r src --out-dir text --skip-converted -j 2");
    EXPECT_EQ(toText.exitCode, 1);
    EXPECT_EQ(toText.err, "src/c.dfm: at byte 259: cannot read\n"
                          "tolvexc: 5 files, 2 converted, 2 already text, 1 failed\n");
    // The output tree holds every input in text form but the damaged one.
    EXPECT_EQ(Read("text/a.dfm"), Sample("text/AboutBox.dfm"));
    EXPECT_EQ(Read("text/b.dfm"), Sample("text/MainForm.dfm"));
    EXPECT_FALSE(Exists("text/c.dfm"));
    EXPECT_EQ(Read("src/c.dfm"), binary.substr(0, binary.size() / 2));

    // Now a, c and d count as already binary and b and e are converted. The damaged c is no
    // failure here, because it is copied rather than converted.
    const auto toBinary = Run("to-binary -r src --out-dir binary --skip-converted -v");
    EXPECT_EQ(toBinary.exitCode, 0) << toBinary.err;
    EXPECT_NE(toBinary.err.find("src/a.dfm -> binary/a.dfm (already binary, copied as it is)\n"), std::string::npos)
        << toBinary.err;
    EXPECT_NE(toBinary.err.find("tolvexc: 5 files, 2 converted, 3 already binary, 0 failed\n"), std::string::npos);
    EXPECT_EQ(Read("binary/b.dfm"), Sample("binary/MainForm.dfm"));
    EXPECT_EQ(Read("binary/c.dfm"), binary.substr(0, binary.size() / 2));

    // Without the option an input already in the target form fails, as before.
    const auto plain = Run("to-text -q -r src --out-dir plain");
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_NE(plain.err.find("src/b.dfm: not a binary form"), std::string::npos) << plain.err;
}

TEST_F(Tolvexc, SkipConvertedCopiesASingleInputToItsDestination)
{
    Write("form.txt", Sample("text/MainForm.dfm"));
    const auto toStandardOutput = Run("to-text --skip-converted form.txt");
    EXPECT_EQ(toStandardOutput.exitCode, 0);
    EXPECT_EQ(toStandardOutput.out, Sample("text/MainForm.dfm"));
    EXPECT_EQ(toStandardOutput.err, "");
    // Run feeds form.txt to standard input, which the dash names as the input.
    EXPECT_EQ(Run("to-text --skip-converted - -o copy.txt", "form.txt").exitCode, 0);
    EXPECT_EQ(Read("copy.txt"), Sample("text/MainForm.dfm"));
}
