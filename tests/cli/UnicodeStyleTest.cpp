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
