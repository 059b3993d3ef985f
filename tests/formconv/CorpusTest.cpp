// Form files written by other tools, read from the shared corpus beside the
// source tree when it is there. Each file is converted both ways, and every
// difference from the original must be one the text form is known to cause.
// The files of newer designers come back in their own style.
#include "Converted.h"
#include "StreamItems.h"

#include "formconv/FormConversion.h"
#include "formconv/ResourceHeader.h"
#include "rtl/MemoryStream.h"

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

// A folder of ../shared beside the source tree: corpus/binary, corpus/text, examples.
std::optional<fs::path> SharedFolder(const fs::path& relative)
{
    const char* source = std::getenv("TOLVEX_SOURCE_DIR");
    if (source == nullptr)
        return std::nullopt;
    const fs::path folder = fs::path(source) / ".." / "shared" / relative;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return std::nullopt;
    return folder;
}

std::optional<fs::path> CorpusFolder(const char* kind)
{
    return SharedFolder(fs::path("corpus") / kind);
}

std::size_t Count(std::string_view text, std::string_view word)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1))
        ++count;
    return count;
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
streamitems::Comparison ExpectSameStream(const std::string& name, std::string_view original, std::string_view back)
{
    if (original == back)
        return {};
    streamitems::Comparison comparison = streamitems::Compare(original, back);
    EXPECT_EQ(comparison.unexplained, "") << name;
    for (const auto& [why, count] : comparison.documented)
        std::cout << name << ": " << count << " x " << why << "\n";
    return comparison;
}

std::size_t HeaderSize(std::string_view file)
{
    rtl::TMemoryStream stream(file);
    SkipResourceHeader(stream);
    return static_cast<std::size_t>(stream.Position());
}

std::string_view StreamOf(std::string_view file)
{
    return file.substr(HeaderSize(file));
}

TNewerFeatures NewerFeatures(std::string_view stream)
{
    rtl::TMemoryStream input(stream);
    return NewerFeaturesOf(input);
}

// The binary form file of a text, or of a binary form file's text, in a style.
std::string FileToResource(std::string_view text, TFormStyle style)
{
    rtl::TMemoryStream input(text);
    rtl::TMemoryStream output;
    TextFormToResource(input, output, rtl::CodePage::System(), style);
    return output.ToString();
}

std::string FileToText(std::string_view file, TFormStyle style)
{
    rtl::TMemoryStream input(file);
    rtl::TMemoryStream output;
    ResourceFormToText(input, output, rtl::CodePage::System(), style);
    return output.ToString();
}

TEST(Corpus, BinaryFilesConvertToTextAndBack)
{
    const auto folder = CorpusFolder("binary");
    if (!folder)
        GTEST_SKIP() << "no corpus beside the source tree";
    for (const fs::path& path : FilesIn(*folder)) {
        const std::string name = path.filename().string();
        const std::string file = ReadFile(path);
        const std::string_view stream = StreamOf(file);
        // Nothing but the header and the stream: the header is the one we
        // build for that stream.
        EXPECT_EQ(BuildResourceHeader(stream), file.substr(0, file.size() - stream.size())) << name;
        const std::string back = FileToResource(FileToText(file, TFormStyle::Classic), TFormStyle::Classic);
        ExpectSameStream(name, stream, StreamOf(back));
    }
}

// The files that hold values of the newer designers come back byte for byte
// in their style, but for values of more than 15 digits and the strings of
// lists that some writers store as UTF-8 whatever their length.
TEST(Corpus, FilesOfNewerDesignersComeBackInTheUnicodeStyle)
{
    const auto folder = CorpusFolder("binary");
    if (!folder)
        GTEST_SKIP() << "no corpus beside the source tree";
    int newer = 0;
    for (const fs::path& path : FilesIn(*folder)) {
        const std::string name = path.filename().string();
        const std::string file = ReadFile(path);
        if (!NewerFeatures(StreamOf(file)).values)
            continue;
        ++newer;
        const std::string back = FileToResource(FileToText(file, TFormStyle::Unicode), TFormStyle::Unicode);
        const streamitems::Comparison comparison = ExpectSameStream(name, StreamOf(file), StreamOf(back));
        for (const auto& [why, count] : comparison.documented)
            EXPECT_TRUE(why == "rounded to 15 significant digits" || why == "UTF-8 string of a list written as UTF-16")
                << name << ": " << why;
    }
    EXPECT_EQ(newer, 7);
}

TEST(Corpus, TextFilesConvertToBinaryAndBack)
{
    const auto folder = CorpusFolder("text");
    if (!folder)
        GTEST_SKIP() << "no corpus beside the source tree";
    for (const fs::path& path : FilesIn(*folder)) {
        const std::string name = path.filename().string();
        const std::string text = ReadFile(path);
        const std::string binary = ToBinary(text);
        const std::string again = ToBinary(ToText(binary));
        ExpectSameStream(name, binary, again);
        EXPECT_EQ(ToBinary(ToText(again)), again) << name;
    }
}

// A text with a byte-order mark is UTF-8: its characters beyond ASCII come
// as "#" codes or as UTF-8 inside quotes, and become the same wide strings.
TEST(Corpus, TextsWithAByteOrderMarkHoldUnicodeStrings)
{
    const auto folder = CorpusFolder("text");
    if (!folder)
        GTEST_SKIP() << "no corpus beside the source tree";
    const std::string text = ReadFile(*folder / "t042.dfm");
    ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF"));
    const std::string codes = "#12496#12540#12472#12519#12531#24773#22577";
    ASSERT_NE(text.find(codes), std::string::npos);
    std::string quoted = text;
    quoted.replace(quoted.find(codes), codes.size(), "'\xE3\x83\x90\xE3\x83\xBC\xE3\x82\xB8\xE3\x83\xA7\xE3\x83\xB3"
                                                     "\xE6\x83\x85\xE5\xA0\xB1'");
    const std::string binary = ToBinary(text);
    EXPECT_EQ(ToBinary(quoted), binary);
    EXPECT_NE(ToText(binary).find("Caption = " + codes), std::string::npos);
}

// Inline frames keep their keyword.
TEST(Corpus, InlineObjectsComeBackAsInline)
{
    const auto folder = CorpusFolder("text");
    if (!folder)
        GTEST_SKIP() << "no corpus beside the source tree";
    const std::string text = ReadFile(*folder / "t016.dfm");
    const std::string back = ToText(ToBinary(text));
    EXPECT_EQ(Count(back, "inline "), Count(text, "inline "));
    EXPECT_GT(Count(text, "inline "), 0);
}

// A text form of the newer designers whose names hold letters beyond ASCII
// goes to binary with those names as UTF-8, and that binary comes back byte
// for byte through their UTF-8 text.
TEST(Corpus, TheExampleWithNamesBeyondAsciiComesBackThroughUtf8Text)
{
    const auto folder = SharedFolder("examples");
    if (!folder)
        GTEST_SKIP() << "no examples beside the source tree";
    const std::string text = ReadFile(*folder / "unicode-names.dfm");
    const std::string binary = FileToResource(text, TFormStyle::Utf8);
    const std::string strasse = "EditAbsenderStra\xC3\x9F" "e";
    EXPECT_EQ(Count(binary, "\x13" + strasse), 2u);
    const std::string utf8Text = FileToText(binary, TFormStyle::Utf8);
    EXPECT_TRUE(utf8Text.starts_with("\xEF\xBB\xBFobject Form2: TForm2\r\n"));
    EXPECT_NE(utf8Text.find("    inherited " + strasse + ": TEdit\r\n"), std::string::npos);
    EXPECT_NE(utf8Text.find("TextHint = 'Stra\xC3\x9F" "e & Hausnummer'"), std::string::npos);
    EXPECT_EQ(FileToResource(utf8Text, TFormStyle::Utf8), binary);
    rtl::TMemoryStream stream(StreamOf(binary));
    EXPECT_TRUE(NewerFeaturesOf(stream).utf8Names);
}

}  // namespace
