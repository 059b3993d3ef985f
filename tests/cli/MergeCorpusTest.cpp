// Merge and diff over the shared corpus: for every form B and each X made
// from B by one change (a property changed, an object added, an object
// removed) written in B's form and style, merging B, B, X and B, X, B gives
// X byte for byte, and the diff of B and X names just that change.
#include "FormVersion.h"
#include "MergeCommand.h"

#include "formmerge/FormDiff.h"
#include "formmerge/FormMerge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;
using tolvexc::FormVersion;

namespace {

// Gives an empty list when TOLVEX_SOURCE_DIR is unset or the folders hold no forms, which the test
// takes as its sign to skip.
std::vector<fs::path> CorpusFiles()
{
    std::vector<fs::path> files;
    const char* source = std::getenv("TOLVEX_SOURCE_DIR");
    if (source == nullptr)
        return files;
    for (const char* kind : {"binary", "text"}) {
        const fs::path folder = fs::path(source) / ".." / "shared" / "corpus" / kind;
        // With an error code the iterator of a missing folder is simply at its end; without one it
        // would throw.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".dfm")
                files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes every run take the files in the same order.
    std::sort(files.begin(), files.end());
    return files;
}

std::string Bytes(const fs::path& path)
{
    // Binary mode keeps CR LF pairs as they are, which a byte for byte comparison needs.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const rtl::CodePage& CodePage()
{
    static const rtl::CodePage codePage = rtl::CodePage::FromNumber(932);
    return codePage;
}

// The text in what is more than a label: the test compares it with "a property changed" to pick an
// extra check, so both must be renamed together.
struct Change {
    const char* what;
    // Changes the root and gives the diff's line for it; nothing when the
    // form has nothing to change so.
    std::function<std::optional<std::string>(formconv::TFormObject&)> make;
};

const Change Changes[] = {
    {"a property changed",
     [](formconv::TFormObject& root) -> std::optional<std::string> {
         if (root.properties.empty())
             return std::nullopt;
         auto& property = root.properties.front();
         property.value = formconv::TFormValue::Identifier("ChangedByMerge");
         // Ends before the old value, which differs from form to form; the test checks the new
         // value at the line's end by itself.
         return formmerge::RootPath(root) + "." + property.name.Text() + ": ";
     }},
    {"an object added",
     [](formconv::TFormObject& root) -> std::optional<std::string> {
         formconv::TFormObject button;
         button.className = formconv::TName("TButton");
         button.name = "AddedByMerge";
         button.properties.push_back({formconv::TName("Caption"), formconv::TFormValue::String("x", formconv::tgString)});
         root.children.push_back(button);
         return formmerge::RootPath(root) + ".AddedByMerge: added (TButton)";
     }},
    {"an object removed",
     [](formconv::TFormObject& root) -> std::optional<std::string> {
         // A last child without a name has no path that a diff line could give, so such a form is
         // passed over.
         if (root.children.empty() || root.children.back().name.empty())
             return std::nullopt;
         // Built before pop_back, which destroys the object whose name it uses.
         const std::string line = formmerge::RootPath(root) + "." + root.children.back().name + ": removed";
         root.children.pop_back();
         return line;
     }},
};

TEST(MergeCorpus, OneSideChangedGivesThatSideByteForByteAndTheDiffNamesTheChange)
{
    const auto files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "no corpus beside the source tree";
    std::size_t merged = 0;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        const FormVersion base = FormVersion::FromBytes(Bytes(path), CodePage(), false);
        for (const auto& change : Changes) {
            SCOPED_TRACE(change.what);
            // A copy, so that the next change starts from the unchanged base again.
            formconv::TFormObject tree = base.tree;
            const auto line = change.make(tree);
            if (!line)
                continue;
            // Written in the base's style and read back, so the changed version has bytes of its
            // own to compare the merge with.
            const FormVersion changed = FormVersion::FromBytes(base.Written(tree, CodePage()), CodePage(), false);
            // Each side takes the changed version once: first ours is the base and theirs the
            // changed one, then the reverse.
            for (const auto* ours : {&base, &changed}) {
                const FormVersion& theirs = ours == &base ? changed : base;
                const auto outcome = tolvexc::MergeVersions(base, *ours, theirs, CodePage(),
                                                            formmerge::TConflictStyle::Merge);
                EXPECT_TRUE(outcome.clean);
                EXPECT_TRUE(outcome.bytes == changed.bytes);
            }
            const auto lines = formmerge::DiffForms(base.tree, changed.tree, CodePage(), base.style);
            // Stops here on another count, since the checks below read lines[0].
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_TRUE(lines[0].starts_with(*line)) << lines[0];
            if (std::string_view(change.what) == "a property changed") {
                EXPECT_TRUE(lines[0].ends_with(" -> ChangedByMerge")) << lines[0];
            }
            ++merged;
        }
    }
    // Adding an object works on every form, but the other two changes may not apply. For 10 files
    // at least 21 of the 30 possible merges must have run, so skipped changes can't empty the test
    // unnoticed.
    EXPECT_GT(merged, 2 * files.size());
}

}  // namespace
