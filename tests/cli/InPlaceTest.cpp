/*
 * Converts files over themselves with --in-place and checks both outcomes: on success the new form
 * stands under the old name with the old permissions, on failure the old bytes stay. Both tests
 * finish with a full listing, so a temporary file left beside a form would fail them.
 */
#include "TolvexcFixture.h"

#include <sys/stat.h>

TEST_F(Tolvexc, InPlaceReplacesEachConvertedFileKeepingItsPermissions)
{
    Write("tree/Main.dfm", Sample("binary/MainForm.dfm"));
    Write("tree/sub/About.dfm", Sample("binary/AboutBox.dfm"));
    const auto permissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                             std::filesystem::perms::group_read;
    std::filesystem::permissions(folder / "tree/sub/About.dfm", permissions);
    // The word struct is needed because a function of the same name hides the type.
    struct stat before {};
    ASSERT_EQ(stat((folder / "tree/sub/About.dfm").c_str(), &before), 0);

    const auto result = Run("to-text --in-place -r tree");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Read("tree/Main.dfm"), Sample("text/MainForm.dfm"));
    EXPECT_EQ(Read("tree/sub/About.dfm"), Sample("text/AboutBox.dfm"));
    EXPECT_EQ(std::filesystem::status(folder / "tree/sub/About.dfm").permissions(), permissions);
    // Replaced by a rename, not rewritten: a new file stands under the name.
    struct stat after {};
    ASSERT_EQ(stat((folder / "tree/sub/About.dfm").c_str(), &after), 0);
    // While the new file is being written the old one still exists, so the two cannot share an
    // inode number. Rewriting the old file would keep its number.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"tree", "tree/Main.dfm", "tree/sub", "tree/sub/About.dfm"}));
}

TEST_F(Tolvexc, InPlaceLeavesAFileUntouchedWhenItsConversionFails)
{
    const std::string broken = "object Form1: TForm1\r\n  Left = 10\r\n  Top = ,\r\nend\r\n";
    Write("tree/a.dfm", Sample("text/OptionsDialog.dfm"));
    Write("tree/b.dfm", broken);
    Write("tree/c.dfm", Sample("binary/AboutBox.dfm"));

    const auto result = Run("convert --in-place -r tree -j 2");
    EXPECT_EQ(result.exitCode, 1);
    // Only the first line is compared, because without -q the summary comes after it.
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "tree/b.dfm:3:9: invalid property value");
    EXPECT_EQ(Read("tree/a.dfm"), Sample("binary/OptionsDialog.dfm"));
    EXPECT_EQ(Read("tree/b.dfm"), broken);
    EXPECT_EQ(Read("tree/c.dfm"), Sample("text/AboutBox.dfm"));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"tree", "tree/a.dfm", "tree/b.dfm", "tree/c.dfm"}));
}
