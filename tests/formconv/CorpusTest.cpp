// Form files written by other tools, read from the shared corpus beside the
// source tree when it is there. Each file is converted both ways, and every
// difference from the original must be one the text form is known to cause.
#include "Converted.h"
#include "StreamItems.h"

#include "formconv/FormConversion.h"
#include "formconv/ResourceHeader.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace formconv;
using namespace converted;
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> CorpusFolder(const char* kind)
{
    const char* source = std::getenv("TOLVEX_SOURCE_DIR");
    if (source == nullptr)
        return std::nullopt;
    const fs::path folder = fs::path(source) / ".." / "shared" / "corpus" / kind;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return std::nullopt;
    return folder;
}

std::vector<fs::path> FilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".dfm")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Checks that the stream came back, apart from documented differences, and
// lists those.
void ExpectSameStream(const std::string& name, std::string_view original, std::string_view back)
{
    if (original == back)
        return;
    const streamitems::Comparison comparison = streamitems::Compare(original, back);
    EXPECT_EQ(comparison.unexplained, "") << name;
    for (const auto& [why, count] : comparison.documented)
        std::cout << name << ": " << count << " x " << why << "\n";
}

// The line without its indentation.
std::string Line(const std::string& text, int number)
{
    std::size_t start = 0;
    for (int line = 1; line < number; ++line) {
        start = text.find('\n', start);
        if (start == std::string::npos)
            return "";
        ++start;
    }
    start = std::min(text.find_first_not_of(' ', start), text.size());
    return text.substr(start, text.find('\n', start) - start);
}

std::size_t HeaderSize(std::string_view file)
{
    rtl::TMemoryStream stream(file);
    SkipResourceHeader(stream);
    return static_cast<std::size_t>(stream.Position());
}

TEST(Corpus, BinaryFilesConvertToTextAndBack)
{
    const auto folder = CorpusFolder("binary");
    if (!folder)
        GTEST_SKIP() << "no corpus beside the source tree";
    for (const fs::path& path : FilesIn(*folder)) {
        const std::string name = path.filename().string();
        const std::string file = ReadFile(path);
        const std::size_t headerSize = HeaderSize(file);
        const std::string_view stream = std::string_view(file).substr(headerSize);
        // Nothing but the header and the stream: the header is the one we
        // build for that stream.
        EXPECT_EQ(BuildResourceHeader(stream), file.substr(0, headerSize)) << name;

        rtl::TMemoryStream input(file);
        rtl::TMemoryStream text;
        try {
            ResourceFormToText(input, text);
        } catch (const rtl::EReadError& e) {
            // Newer tools write value tags above 18, which are not ours.
            const std::vector<streamitems::Item> items = streamitems::Flattener::Flatten(stream);
            EXPECT_EQ(e.Message(), rtl::LoadStr(rtl::SInvalidPropertyValue)) << name;
            EXPECT_EQ(items.back().kind, streamitems::Item::UnknownTag) << name;
            EXPECT_GT(items.back().tag, 18) << name;
            std::cout << name << ": value tag " << items.back().tag << "\n";
            continue;
        }
        rtl::TMemoryStream textInput(text.View());
        rtl::TMemoryStream back;
        TextFormToResource(textInput, back);
        ExpectSameStream(name, stream, back.View().substr(HeaderSize(back.View())));
    }
}

TEST(Corpus, TextFilesConvertToBinaryAndBack)
{
    const auto folder = CorpusFolder("text");
    if (!folder)
        GTEST_SKIP() << "no corpus beside the source tree";
    for (const fs::path& path : FilesIn(*folder)) {
        const std::string name = path.filename().string();
        const std::string text = ReadFile(path);
        std::string binary;
        try {
            binary = ToBinary(text);
        } catch (const rtl::EParserError& e) {
            // Not read today: a UTF-8 byte-order mark before the first
            // object, and objects declared "inline".
            const int line = std::atoi(e.Message().c_str());
            const std::string where = Line(text, line);
            const bool byteOrderMark = text.rfind("\xEF\xBB\xBF", 0) == 0 && line == 1;
            const bool inlineObject = where.rfind("inline ", 0) == 0;
            EXPECT_TRUE(byteOrderMark || inlineObject) << name << ": " << e.Message() << "\n" << where;
            std::cout << name << ": " << (byteOrderMark ? "byte-order mark" : "inline object") << "\n";
            continue;
        }
        const std::string again = ToBinary(ToText(binary));
        ExpectSameStream(name, binary, again);
        EXPECT_EQ(ToBinary(ToText(again)), again) << name;
    }
}

}  // namespace
