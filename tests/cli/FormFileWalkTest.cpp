#include "FormFileWalk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

using namespace tolvexc;
namespace fs = std::filesystem;

namespace {

class FormFileWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("tolvexc-walk-" + std::string(info->name()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    void Make(const std::string& name) const
    {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << "x";
    }

    // The files found, with the system's separator written as "/".
    std::vector<std::string> Found() const
    {
        std::vector<std::string> names;
        for (const auto& file : FormFilesBelow(root))
            names.push_back(fs::path(file).generic_string());
        return names;
    }

    fs::path root;
};

}  // namespace

// Paths sort part by part: a folder's files come before a sibling whose name
// only starts with the folder's ("a/" before "a b", "a-c", "a.b"). Only names
// ending in the extension, in any case, after some other character count; a
// folder is entered whatever its name.
TEST_F(FormFileWalk, FindsFormFilesSortedPartByPart)
{
    for (const char* name : {"a.b/y.DFM", "a-c.dfm", "a b/z.dfm", "a/b/x.dfm", "a/.dfm", "a/x.dfm.bak", "a/notes.txt",
                             "f.dfm/inner.Dfm", "B.dfm", "empty/sub/readme"})
        Make(name);
    const std::vector<std::string> expected = {"B.dfm",     "a/b/x.dfm", "a b/z.dfm",
                                               "a-c.dfm",   "a.b/y.DFM", "f.dfm/inner.Dfm"};
    EXPECT_EQ(Found(), expected);
}

TEST_F(FormFileWalk, FailsOnAFolderThatCannotBeRead)
{
    Make("plain.dfm");
    EXPECT_THROW(FormFilesBelow(root / "plain.dfm"), std::system_error);
    EXPECT_THROW(FormFilesBelow(root / "missing"), std::system_error);
}

#ifndef _WIN32
// A link to a form file is taken; a link to a folder is not entered, so that
// a link back up the tree cannot make the walk go round; a dangling link is
// passed over.
TEST_F(FormFileWalk, TakesLinkedFilesButEntersNoLinkedFolder)
{
    Make("sub/a.dfm");
    fs::create_symlink("sub/a.dfm", root / "link.dfm");
    fs::create_directory_symlink("sub", root / "linked");
    fs::create_directory_symlink("..", root / "sub/up");
    fs::create_symlink("nowhere.dfm", root / "dangling.dfm");
    const std::vector<std::string> expected = {"link.dfm", "sub/a.dfm"};
    EXPECT_EQ(Found(), expected);
}
#endif
