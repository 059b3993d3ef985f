// The Unicode style of the newer designers: on request with --unicode, and
// chosen by convert and check themselves for the forms those designers write.
#include "TolvexcFixture.h"

#include <cstdlib>

using namespace std::string_literals;

namespace {

// A binary form file of the root object "A: TA" with the given property records.
std::string FormFile(const std::string& properties)
{
    const std::string stream = "TPF0\x02TA\x01" "A"s + properties + "\0\0"s;
    const auto size = static_cast<std::uint32_t>(stream.size());
    std::string header = "\xFF\x0A\x00TA\x00\x30\x10"s;
    for (int i = 0; i < 4; ++i)
        header += static_cast<char>(size >> (8 * i) & 0xFF);
    return header + stream;
}

const std::string ByteOrderMark = "\xEF\xBB\xBF";
// Caption = a×, Big = 5000000000.
const std::string Text = "object A: TA\r\n  Caption = 'a'#215\r\n  Big = 5000000000\r\nend\r\n";
const std::string ClassicText = "object A: TA\r\n  Caption = 'a\xD7'\r\n  Big = 5000000000\r\nend\r\n";
const std::string Caption = "\x07" "Caption"s;
const std::string Big = "\x03" "Big"s;
// The extended value 5E9 and the 64-bit integer 5000000000.
const std::string Extended = "\x05\x00\x00\x00\x00\x00\xF9\x02\x95\x1F\x40"s;
const std::string Int64 = "\x13\x00\xF2\x05\x2A\x01\x00\x00\x00"s;
const std::string NewerForm = FormFile(Caption + "\x14\x03\0\0\0a\xC3\x97"s + Big + Int64);

}  // namespace

TEST_F(Tolvexc, UnicodeWritesAsTheNewerDesignersOnRequest)
{
    Write("form.txt", Text);
    Write("newer.dfm", NewerForm);
    EXPECT_EQ(Run("to-binary", "form.txt").out, FormFile(Caption + "\x06\x02" "a\xD7"s + Big + Extended));
    EXPECT_EQ(Run("to-binary --unicode", "form.txt").out, NewerForm);
    EXPECT_EQ(Run("to-text", "newer.dfm").out, ClassicText);
    EXPECT_EQ(Run("to-text --unicode", "newer.dfm").out, Text);
    EXPECT_NE(Run("to-binary --help").out.find("--unicode"), std::string::npos);
}

// A text with a byte-order mark and a binary form holding the newer
// designers' values are written in their style by convert and check, from
// files and pipes alike; to-text and to-binary keep the classic style.
TEST_F(Tolvexc, ConvertAndCheckChooseTheStyleOfTheNewerDesignersForTheirForms)
{
    Write("marked.txt", ByteOrderMark + Text);
    Write("newer.dfm", NewerForm);
    EXPECT_EQ(Run("convert marked.txt").out, NewerForm);
    EXPECT_EQ(Run("convert", "marked.txt").out, NewerForm);
    EXPECT_EQ(Run("to-binary marked.txt").out,
              FormFile(Caption + "\x12\x02\0\0\0a\0\xD7\0"s + Big + Extended));
    EXPECT_EQ(Run("convert newer.dfm").out, Text);
    EXPECT_EQ(Run("convert", "newer.dfm").out, Text);
    EXPECT_EQ(Run("convert newer.dfm -o out.txt").exitCode, 0);
    EXPECT_EQ(Read("out.txt"), Text);

    const auto check = Run("check newer.dfm");
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(Run("check", "newer.dfm").exitCode, 0);
    // Without the mark a text is classic: the byte × comes back a byte.
    Write("plain.txt", ClassicText);
    EXPECT_EQ(Run("check plain.txt").exitCode, 0);
}

// What the newer designers wrote comes back byte for byte, unless it holds
// a value of more than 15 digits or a list of strings stored as UTF-8 whatever
// their length.
TEST_F(Tolvexc, CheckBringsBackTheNewerDesignersFilesOfTheCorpus)
{
    const char* source = std::getenv("TOLVEX_SOURCE_DIR");
    const auto corpus = std::filesystem::path(source ? source : "") / ".." / "shared" / "corpus" / "binary";
    if (source == nullptr || !std::filesystem::is_directory(corpus))
        GTEST_SKIP() << "no corpus beside the source tree";
    for (const char* name : {"b009", "b012", "b022", "b023"}) {
        const auto result = Run("check '" + (corpus / (std::string(name) + ".dfm")).string() + "'");
        EXPECT_EQ(result.exitCode, 0) << name << ": " << result.err;
    }
    for (const char* name : {"b013", "b019", "b031"})
        EXPECT_EQ(Run("check '" + (corpus / (std::string(name) + ".dfm")).string() + "'").exitCode, 1) << name;
}

namespace {

// Выбрать: TButton with OnClick = ВыбратьClick, all names in UTF-8.
const std::string Vybrat = "\xD0\x92\xD1\x8B\xD0\xB1\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C";
const std::string Utf8NamesText = ByteOrderMark + "object " + Vybrat + ": TButton\r\n  OnClick = " + Vybrat
                                  + "Click\r\n  Caption = '\xE5\x8D\xB0'\r\nend\r\n";

std::string Utf8NamesForm()
{
    const std::string stream = "TPF0\x07TButton\x0E"s + Vybrat + "\x07OnClick\x07\x13"s + Vybrat + "Click"
                               + "\x07" "Caption\x12\x01\0\0\0\x70\x53"s + "\0\0"s;
    const auto size = static_cast<std::uint32_t>(stream.size());
    std::string header = "\xFF\x0A\x00TBUTTON\x00\x30\x10"s;
    for (int i = 0; i < 4; ++i)
        header += static_cast<char>(size >> (8 * i) & 0xFF);
    return header + stream;
}

}  // namespace

// A form with names beyond ASCII goes to text in UTF-8 with --utf8, and
// convert and check choose that by themselves, so it comes back as it was.
TEST_F(Tolvexc, Utf8TextKeepsNamesBeyondAsciiBothWays)
{
    Write("names.txt", Utf8NamesText);
    EXPECT_EQ(Run("to-binary names.txt").out, Utf8NamesForm());
    Write("names.dfm", Utf8NamesForm());
    EXPECT_EQ(Run("to-text --utf8 names.dfm").out, Utf8NamesText);
    EXPECT_EQ(Run("show --utf8 names.dfm").out, Utf8NamesText);
    EXPECT_EQ(Run("convert names.dfm").out, Utf8NamesText);
    EXPECT_EQ(Run("convert", "names.dfm").out, Utf8NamesText);
    const auto check = Run("check names.dfm names.txt");
    EXPECT_EQ(check.exitCode, 0) << check.err;
    // The classic style writes the names' bytes as they are, and no mark.
    EXPECT_EQ(Run("to-text names.dfm").out.substr(0, 7 + Vybrat.size()), "object " + Vybrat);
    // The Unicode style of Shift-JIS holds Cyrillic letters (В is 84 42).
    EXPECT_EQ(Run("to-text --unicode names.dfm").out.substr(0, 9), "object \x84\x42");
    for (const char* subcommand : {"to-text", "convert", "show"})
        EXPECT_NE(Run(std::string(subcommand) + " --help").out.find("--utf8"), std::string::npos) << subcommand;
}

// The example of the newer designers' UTF-8 forms converts to binary, and
// that binary comes back byte for byte.
TEST_F(Tolvexc, CheckBringsBackTheBinaryOfTheUtf8Example)
{
    const char* source = std::getenv("TOLVEX_SOURCE_DIR");
    const auto example = std::filesystem::path(source ? source : "") / ".." / "shared" / "examples" / "unicode-names.dfm";
    if (source == nullptr || !std::filesystem::is_regular_file(example))
        GTEST_SKIP() << "no examples beside the source tree";
    const auto converted = Run("convert '" + example.string() + "' -o example.dfm");
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    const auto check = Run("check example.dfm");
    EXPECT_EQ(check.exitCode, 0) << check.err;
    const auto text = Run("convert example.dfm");
    EXPECT_NE(text.out.find("inherited EditAbsenderStra\xC3\x9F" "e: TEdit"), std::string::npos);
}
