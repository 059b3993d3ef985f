// Binary form files written by other tools, read from the shared corpus
// beside the checkout when it is there.
#include "formconv/FormConversion.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

std::filesystem::path CorpusFolder()
{
    const char* source = std::getenv("TOLVEX_SOURCE_DIR");
    return source ? std::filesystem::path(source) / ".." / "shared" / "corpus" : std::filesystem::path();
}

int ObjectLines(const std::string& text)
{
    static const std::regex header("^ *(object|inherited|inline) ");
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += std::regex_search(line, header);
    return count;
}

}  // namespace

// Every file converts and shows as many objects as the manifest counts in
// it, those holding the values of newer designers included.
TEST(BinaryCorpus, ConvertsEveryFile)
{
    const std::filesystem::path folder = CorpusFolder();
    std::ifstream manifest(folder / "MANIFEST.tsv");
    if (!manifest)
        GTEST_SKIP() << "no corpus beside the checkout";
    const rtl::CodePage shiftJis = rtl::CodePage::FromNumber(932);
    int files = 0;
    for (std::string line; std::getline(manifest, line);) {
        std::istringstream fields(line);
        std::string kind, file, size, features;
        if (!(fields >> kind >> file >> size >> features) || kind != "binary")
            continue;
        ++files;
        std::smatch objects;
        ASSERT_TRUE(std::regex_search(features, objects, std::regex("objs([0-9]+)"))) << line;
        rtl::TFileStream input(folder / "binary" / file, rtl::FileMode::OpenRead);
        rtl::TMemoryStream output;
        EXPECT_NO_THROW(formconv::ResourceFormToText(input, output, shiftJis)) << file;
        EXPECT_EQ(ObjectLines(output.ToString()), std::stoi(objects[1])) << file;
        EXPECT_TRUE(output.ToString().ends_with("\r\nend\r\n")) << file;
    }
    EXPECT_GT(files, 0);
}
