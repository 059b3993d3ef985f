#include "PathText.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tolvexc;

namespace {

struct Case {
    const char* path;
    std::size_t nameStart;
    const char* folder;
};

}  // namespace

// The name and its folder cut from a path's text as a path would split it.
TEST(PathText, NameStartAndFolderTextCutAtTheLastSeparator)
{
    const Case cases[] = {
        {"a/b/Form1.dfm", 4, "a/b"}, {"Form1.dfm", 0, ""}, {"/Form1.dfm", 1, ""},
        {"a//Form1.dfm", 3, "a/"},   {"a/b/", 4, "a/b"},   {"", 0, ""},
#ifdef _WIN32
        {"a\\b/Form1.dfm", 4, "a\\b"}, {"a/b\\Form1.dfm", 4, "a/b"}, {"C:\\Form1.dfm", 3, "C:"},
#endif
    };
    for (const auto& c : cases) {
        const std::filesystem::path::string_type text = std::filesystem::path(c.path).native();
        EXPECT_EQ(NameStart(text), c.nameStart) << c.path;
        EXPECT_EQ(FolderText(text), std::filesystem::path(c.folder).native()) << c.path;
    }
}
