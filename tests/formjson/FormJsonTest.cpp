// The JSON form: each value kind written plainly or with its kind, and read
// back to the same bytes; JSON edited by hand read with the text form's
// kinds; documents that are no form refused with the path of the fault.
#include "../formconv/Converted.h"
#include "../formconv/StreamBytes.h"
#include "StreamJson.h"

#include "formconv/FormTree.h"
#include "formconv/ResourceHeader.h"
#include "formjson/FormJson.h"
#include "formjson/JsonError.h"
#include "rtl/FloatText.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

using namespace formconv;
using namespace streambytes;

const formjson::TJsonSettings Classic{rtl::CodePage::FromNumber(932), TFormStyle::Classic};
const formjson::TJsonSettings Unicode{rtl::CodePage::FromNumber(932), TFormStyle::Unicode};

std::string ToJson(std::string_view stream, const formjson::TJsonSettings& settings = Classic)
{
    return JsonOf(stream, settings);
}

// The binary form tolvexc writes of a document, in one pass where it can;
// the tree read from the same document must give the same bytes.
std::string ToStream(std::string_view json, const formjson::TJsonSettings& settings = Classic)
{
    rtl::TMemoryStream streamed;
    formjson::JsonToBinaryForm(formjson::TJsonDocument(json), settings, streamed);
    const formjson::TJsonForm form = formjson::JsonToTree(json, settings);
    rtl::TMemoryStream output;
    rtl::TBufferedWriter writer(output, 4096);
    TreeToBinaryForm(form.root, writer);
    writer.Flush();
    EXPECT_EQ(streamed.ToString(), output.ToString()) << "the tree and the one pass differ";
    return streamed.ToString();
}

// A document whose form is TForm1 named F with the properties given.
std::string Document(const std::string& properties, const std::string& style = "classic")
{
    return R"({"format": "tolvex-form", "version": 1, "style": ")" + style +
           R"(", "codepage": 932, "form": {"class": "TForm1", "name": "F", "properties": {)" + properties +
           R"(}, "objects": []}})";
}

std::string FormWith(const std::string& value)
{
    return Join({"TPF0", Short("TForm1"), Short("F"), Short("P"), value, 0, 0});
}

// The line of property P in a written document.
std::string ValueLine(const std::string& json)
{
    const std::size_t start = json.find("\"P\": ") + 5;
    return json.substr(start, json.find('\n', start) - start);
}

struct ValueCase {
    const char* what;
    std::string value;
    const char* json;
};

// Plain where the text form's rules read the value back as it is.
const ValueCase ValueCases[] = {
    {"int8", Join({2, 5}), "5"},
    {"int16", Join({3, Int16(-300)}), "-300"},
    {"int16 of a small value", Join({3, Int16(5)}), R"({"int16":5})"},
    {"int64 in the classic style", Join({19, Int64(1LL << 40)}), R"({"int64":1099511627776})"},
    {"extended", Join({5, Extended(1.5L)}), "1.5"},
    {"whole extended", Join({5, Extended(100.0L)}), "100.0"},
    {"extended that reads back from its 15 digits", Join({5, Extended(0.1L)}), "0.1"},
    {"extended of more than 15 digits", Join({5, Extended(1.0L / 3)}),
     R"({"extended":0.333333333333333,"bytes":"ABAAAAAAAAAAAAAAFD3F"})"},
    {"infinity", Join({5, Extended(0x8000000000000000ULL, 0x7FFF)}),
     R"({"extended":"INF","bytes":"0000000000000080FF7F"})"},
    {"extended beyond the range of JSON's numbers", Join({5, Extended(1.5E400L)}),
     R"({"extended":"1.5E400","bytes":"6CFBB798D6AFD8A33045"})"},
    {"single", Join({15, Single(0.5F)}), R"({"single":0.5})"},
    {"currency", Join({16, Int64(12345678)}), R"({"currency":1234.5678})"},
    {"negative currency", Join({16, Int64(-5000)}), R"({"currency":-0.5})"},
    {"date", Join({17, Double(45000.25)}), R"({"date":45000.25})"},
    {"double", Join({21, Double(0.1)}), R"({"double":0.1})"},
    {"double of 17 digits", Join({21, Double(1.0 / 3)}), R"({"double":0.333333333333333,"bytes":"555555555555D53F"})"},
    {"ASCII string", Join({6, Short("a\"b")}), R"("a\"b")"},
    {"Shift-JIS string", Join({6, Short("\x83\x74\x83\x40\x83\x43\x83\x8B")}), R"("ファイル")"},
    {"Shift-JIS between runs of ASCII", Join({6, Short("Open the \x83\x74\x83\x40\x83\x43\x83\x8B now, again")}),
     R"("Open the ファイル now, again")"},
    {"half-width katakana", Join({6, Short("\xB1\xB2")}), R"("ｱｲ")"},
    {"lead byte at the end", Join({6, Short("ab\x83")}), R"({"string":"ab�","bytes":"616283"})"},
    {"character the code page gives back as other bytes", Join({6, Short("\x87\x90")}),
     R"({"string":"≒","bytes":"8790"})"},
    {"long string of 3 bytes", Join({12, Int32(3), "abc"}), R"({"longstring":"abc"})"},
    {"bytes no code page text", Join({6, Short("f\xFCr")}), R"({"string":"f�r","bytes":"66FC72"})"},
    {"wide string beyond the code page", Join({18, Int32(1), "\xAC\x20"}), R"("€")"},
    {"wide string the code page holds", Join({18, Int32(1), "\x42\x30"}), R"({"widestring":"あ"})"},
    {"wide string with a lone surrogate", Join({18, Int32(1), std::string("\x00\xD8", 2)}),
     R"({"widestring":"�","bytes":"00D8"})"},
    {"UTF-8 string", Join({20, Int32(3), "\xE3\x81\x82"}), R"({"utf8string":"あ"})"},
    {"identifier", Join({7, Short("alClient")}), R"({"ident":"alClient"})"},
    {"Null", Join({0}), R"({"ident":"Null"})"},
    {"nil", Join({13}), "null"},
    {"True", Join({9}), "true"},
    {"set", Join({11, Short("akLeft"), Short("akTop"), 0}), R"({"set":["akLeft","akTop"]})"},
    {"binary block", Join({10, Int32(3), 1, 0xAB, 3}), R"({"binary":"01AB03"})"},
};

TEST(FormJson, EveryValueKindIsWrittenReadablyAndComesBack)
{
    for (const ValueCase& c : ValueCases) {
        SCOPED_TRACE(c.what);
        const std::string stream = FormWith(c.value);
        const std::string json = ToJson(stream);
        EXPECT_EQ(ValueLine(json), c.json) << c.what;
        EXPECT_EQ(ToStream(json), stream) << c.what;
    }
}

// The Unicode style reads a string beyond ASCII as the newer designers
// write it, and a whole number beyond 32 bits as a 64-bit integer.
TEST(FormJson, TheDocumentsStyleDecidesWhatIsPlain)
{
    const std::string utf8 = FormWith(Join({20, Int32(9), "\xE5\x8D\xB0\xE5\x88\xB7" "abc"}));
    EXPECT_EQ(ValueLine(ToJson(utf8, Unicode)), R"("印刷abc")");
    EXPECT_EQ(ToStream(ToJson(utf8, Unicode)), utf8);
    const std::string int64 = FormWith(Join({19, Int64(1LL << 40)}));
    EXPECT_EQ(ValueLine(ToJson(int64, Unicode)), "1099511627776");
    EXPECT_EQ(ToStream(ToJson(int64, Unicode), Classic), int64) << "the document's style stands";
}

TEST(FormJson, ListsCollectionsAndObjectsKeepTheirShapeAndOrder)
{
    const std::string stream =
        Join({"TPF0", 0xF1, Short("TForm1"), Short("F"), Short("Z"), 2, 1, Short("A"), 2, 2, Short("Z"), 2, 3,
              Short("L"), 1, 6, Short("x"), 1, 0, 0,
              Short("C"), 14, 2, 4, 1, Short("W"), 2, 9, 0, 1, 0, 0, 0,
              0xF3, 2, 1, Short("TButton"), Short("B"), 0, 0, Short("TLabel"), Short(""), 0, 0, 0});
    const std::string json = ToJson(stream);
    EXPECT_NE(json.find(R"("inherited": true)"), std::string::npos);
    EXPECT_NE(json.find(R"("position": 1)"), std::string::npos);
    EXPECT_NE(json.find(R"("order": 4)"), std::string::npos);
    EXPECT_LT(json.find("\"Z\": 1"), json.find("\"A\": 2"));
    EXPECT_NE(json.find("\"Z\": 3"), std::string::npos) << "a duplicate name is kept";
    EXPECT_EQ(ToStream(json), stream);
    const formjson::TJsonForm form = formjson::JsonToTree(json, Classic);
    EXPECT_EQ(form.root.children.at(1).className, "TLabel");
    EXPECT_EQ(form.root.properties.at(3).value.Elements().at(1).Elements().size(), 0U);
}

// A document is read in one pass when each object's header comes before its
// properties and its properties before its children; in any other order of
// keys (sorted keys, a key added at the end by a script) it gives the same
// form.
TEST(FormJson, KeysInAnyOrderGiveTheSameForm)
{
    const std::string stream =
        Join({"TPF0", Short("TForm1"), Short("F"), Short("P"), 2, 1, 0,
              0xF1, Short("TPanel"), Short("Pn"), Short("Q"), 2, 2, 0,
              0xF6, 2, 3, Short("TButton"), Short("B"), Short("R"), 2, 3, 0, 0, 0,
              Short("TLabel"), Short("L"), 0, 0, 0});
    const std::string label = R"({"class": "TLabel", "name": "L"})";
    const std::string documents[] = {
        // As tolvexc writes it.
        R"({"class": "TForm1", "name": "F", "properties": {"P": 1}, "objects": [
            {"class": "TPanel", "name": "Pn", "inherited": true, "properties": {"Q": 2}, "objects": [
                {"class": "TButton", "name": "B", "inline": true, "position": 3, "properties": {"R": 3}}]},
            )" + label + "]}",
        // Sorted keys: the children before the properties, the position after the children.
        R"({"class": "TForm1", "name": "F", "objects": [
            {"class": "TPanel", "inherited": true, "name": "Pn", "objects": [
                {"class": "TButton", "inline": true, "name": "B", "position": 3, "properties": {"R": 3}}],
             "properties": {"Q": 2}},
            )" + label + R"(], "properties": {"P": 1}})",
        // The class after the properties.
        R"({"name": "F", "properties": {"P": 1}, "class": "TForm1", "objects": [
            {"properties": {"Q": 2}, "name": "Pn", "objects": [
                {"properties": {"R": 3}, "class": "TButton", "name": "B", "inline": true, "position": 3}],
             "class": "TPanel", "inherited": true},
            )" + label + "]}",
        // Header keys after the children, as a script adds a key at the end.
        R"({"class": "TForm1", "properties": {"P": 1}, "objects": [
            {"class": "TPanel", "properties": {"Q": 2}, "objects": [
                {"class": "TButton", "properties": {"R": 3}, "name": "B", "position": 3, "inline": true}],
             "name": "Pn", "inherited": true},
            )" + label + R"(], "name": "F"})",
    };
    for (const std::string& form : documents)
        EXPECT_EQ(ToStream(R"({"format": "tolvex-form", "version": 1, "form": )" + form + "}"), stream) << form;
}

// A plain string is bytes of the code page where each of its characters
// becomes bytes that read back as it, else a wide string.
TEST(FormJson, PlainStringsAreCodePageBytesWhereEveryCharacterReadsBack)
{
    const struct {
        const char* json;
        std::string value;
    } cases[] = {
        {"Open ファイル and then more", Join({6, Short("Open \x83\x74\x83\x40\x83\x43\x83\x8B and then more")})},
        {"ｱ≒", Join({6, Short("\xB1\x81\xE0")})},
        {"ファイル€", Join({18, Int32(5), std::string("\xD5\x30\xA1\x30\xA4\x30\xEB\x30\xAC\x20", 10)})},
        {"𠀋", Join({18, Int32(2), std::string("\x40\xD8\x0B\xDC", 4)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ToStream(Document(std::string(R"("P": ")") + c.json + "\"")), FormWith(c.value));
    }
}

// Values edited by hand take the kinds the text form gives the same values.
TEST(FormJson, HandEditedJsonReadsAsTheTextForm)
{
    const std::string json = Document(R"("Caption": "ファイル", "Left": 8, "Width": 300, "Big": 3000000000,
        "Scale": 1.5, "Wide": "€", "Visible": false, "Align": {"ident": "alClient"}, "Owner": null,
        "Lines": ["a", 1], "Price": {"currency": 2.5}, "Anchors": {"set": ["akLeft"]},
        "Items": {"collection": [{"properties": {"Width": 3}}]}, "Glyph": {"binary": "0aff"})");
    const std::string text = "object F: TForm1\r\n  Caption = '\x83\x74\x83\x40\x83\x43\x83\x8B'\r\n  Left = 8\r\n  Width = 300\r\n"
                             "  Big = 3000000000\r\n  Scale = 1.5\r\n  Wide = #8364\r\n  Visible = False\r\n"
                             "  Align = alClient\r\n  Owner = nil\r\n  Lines = (\r\n    'a'\r\n    1)\r\n"
                             "  Price = 25000c\r\n  Anchors = [akLeft]\r\n"
                             "  Items = <\r\n    item\r\n      Width = 3\r\n    end>\r\n  Glyph = {0AFF}\r\nend\r\n";
    EXPECT_EQ(ToStream(json), converted::ToBinary(text));
}

TEST(FormJson, ANumberChangedBesideItsBytesIsTheNewNumber)
{
    const std::string stream = FormWith(Join({5, Extended(1.0L / 3)}));
    std::string json = ToJson(stream);
    EXPECT_EQ(ToStream(json), stream);
    json.replace(json.find("0.333333333333333"), 17, "0.25");
    EXPECT_EQ(ToStream(json), FormWith(Join({5, Extended(0.25L)})));
}

// Bytes that the binary form cannot hold as they are stand no more: an
// extended value's are read by their meaning (a NaN's payload), as the
// reader of binary forms reads them, and a UTF-8 string's may hold no
// surrogate without its partner (the fuzzer's findings).
TEST(FormJson, BytesStandOnlyWhereTheBinaryFormHoldsThem)
{
    const std::string json = Document(R"("NaN": {"extended": "NAN", "bytes": "00000000000001C0FFFF"})");
    const std::string first = ToStream(json);
    EXPECT_EQ(ToStream(ToJson(first)), first);
    const std::string lone = Document(R"("P": {"utf8string": "\uFFFD", "bytes": "00D8"})");
    EXPECT_EQ(ToStream(lone), FormWith(Join({20, Int32(3), "\xEF\xBF\xBD"})));
}

struct ErrorCase {
    std::string json;
    const char* message;
};

TEST(FormJson, DocumentsThatAreNoFormFailAtTheirPath)
{
    const ErrorCase cases[] = {
        {"[1]", ".: a form document is a JSON object"},
        {R"({"format": "other", "form": {}})", ".format: this is no form document"},
        {R"({"format": "tolvex-form", "version": 2})", ".version: version 2 is newer"},
        {R"({"format": "tolvex-form", "version": 1})", ".: the document has no \"form\""},
        {Document(R"("Left": {"int8": 300})"), ".form.properties.Left.int8: the number is out of range"},
        {Document(R"("Left": {"kind": 3})"), ".form.properties.Left.kind: unknown kind"},
        {Document(R"("Lines": [1, {"ident": "Null"}])"), ".form.properties.Lines[1]: Null cannot stand in a list"},
        {Document(R"("Caption": {"string": "€"})"), ".form.properties.Caption.string: the code page 932 cannot hold"},
        {Document(R"("Glyph": {"binary": "0G"})"), ".form.properties.Glyph.binary: a binary block is a string"},
        {Document(R"("A": {"set": [""]})"), ".form.properties.A.set[0]: the name is empty"},
        {Document("\"" + std::string(256, 'x') + "\": 1"), "the name is longer than the 255 bytes"},
        {Document(R"("Scale": 1e99999)"), "Number too big"},
        {Document(R"("Scale": {"single": 1e300})"), ".form.properties.Scale.single: '1e300' "},
        {Document("\"Caption\": \"a\xFF" "b\""), ".form.properties.Caption: the string is not valid UTF-8"},
        {R"({"format": "tolvex-form", "form": {"name": "F", "properties": {}, "objects": [{"class": "T", "bad": 1}]}})",
         ".form.objects[0].bad: unknown key"},
        {R"({"format": "tolvex-form", "form": {"name": "F"}})", ".form: an object needs a \"class\""},
        {R"({"format": "tolvex-form", "form": {"class": ")" + std::string(240, 'T') + R"("}})",
         ".form.class: a class name holds at most 239 bytes"},
        {R"({"format": "tolvex-form", "form": {"class": "T"}, "style": "unicode"})",
         ".style: \"style\" and \"codepage\" must come before \"form\""},
        {Document("") + " {}", "at byte "},
    };
    const std::function<void(const std::string&)> readers[] = {
        [](const std::string& json) { formjson::JsonToTree(json, Classic); },
        [](const std::string& json) {
            rtl::TMemoryStream binary;
            formjson::JsonToBinaryForm(formjson::TJsonDocument(json), Classic, binary);
        },
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.json);
        for (const auto& read : readers) {
            try {
                read(c.json);
                ADD_FAILURE() << "no error for " << c.json;
            } catch (const formjson::EJsonError& e) {
                EXPECT_TRUE(e.Message().starts_with(c.message) || e.Message().find(c.message) != std::string::npos)
                    << e.Message() << "\nexpected: " << c.message;
            }
        }
    }
}

TEST(FormJson, DeepNestingFailsClearly)
{
    std::string lists(MaxNestingDepth + 2, '[');
    EXPECT_THROW(formjson::JsonToTree(Document("\"L\": " + lists), Classic), formjson::EJsonError);
}

// JSON is UTF-8: a name or an identifier of other bytes is refused with its
// text, never written as bytes that no JSON reader takes; and an object
// without a class or an empty identifier, which no reader takes back, are
// refused too.
TEST(FormJson, NamesJsonCannotHoldAreRefused)
{
    const struct {
        std::string stream;
        const char* message;
    } cases[] = {
        {FormWith(Join({7, Short("al\x83\x74")})), "is not UTF-8 text"},
        {Join({"TPF0", Short("TForm1"), Short("F"), Short("P\xFF"), 2, 1, 0, 0}), "is not UTF-8 text"},
        {FormWith(Join({11, Short("ak\xE3"), 0})), "is not UTF-8 text"},
        {Join({"TPF0", Short(""), Short(""), 0, 0}), "an object has no class name"},
        {FormWith(Join({7, Short("")})), "an identifier is empty"},
    };
    for (const auto& c : cases) {
        try {
            ToJson(c.stream);
            ADD_FAILURE() << "no failure: " << c.message;
        } catch (const rtl::Exception& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
        }
    }
}

TEST(FormJson, JsonIsToldByItsFirstByte)
{
    EXPECT_TRUE(formjson::LooksLikeJson(" \r\n {"));
    EXPECT_TRUE(formjson::LooksLikeJson("\xEF\xBB\xBF{"));
    EXPECT_FALSE(formjson::LooksLikeJson("object F: TForm1"));
    EXPECT_FALSE(formjson::LooksLikeJson(""));
}

std::filesystem::path CorpusFolder()
{
    const char* source = std::getenv("TOLVEX_SOURCE_DIR");
    return source ? std::filesystem::path(source) / ".." / "shared" / "corpus" : std::filesystem::path();
}

// Every binary file comes back through JSON byte for byte, in the style
// that tolvexc chooses for it; every text that converts becomes through JSON
// the text that the conversions make of it.
TEST(FormJson, CorpusComesBackThroughJson)
{
    const std::filesystem::path folder = CorpusFolder();
    if (folder.empty() || !std::filesystem::exists(folder / "binary"))
        GTEST_SKIP() << "no corpus beside the checkout";
    for (const auto& entry : std::filesystem::directory_iterator(folder / "binary")) {
        const std::string file = converted::ReadFile(entry.path());
        rtl::TMemoryStream input(file);
        const TFormObject tree = ResourceFormToTree(input);
        const auto& settings = NewerFeaturesOf(tree).values ? Unicode : Classic;
        rtl::TMemoryStream json;
        rtl::TBufferedWriter writer(json, 4096);
        formjson::TreeToJson(tree, writer, settings);
        writer.Flush();
        const std::string stream = ToStream(json.View());
        EXPECT_EQ(BuildResourceHeader(stream) + stream, file) << entry.path();
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder / "text")) {
        const std::string text = converted::ReadFile(entry.path());
        const TFormStyle style = text.starts_with("\xEF\xBB\xBF") ? TFormStyle::Unicode : TFormStyle::Classic;
        rtl::TMemoryStream input(text);
        TFormObject tree;
        try {
            tree = TextFormToTree(input, rtl::CodePage::System(), style);
        } catch (const rtl::Exception&) {
            continue;
        }
        rtl::TMemoryStream json;
        rtl::TBufferedWriter jsonWriter(json, 4096);
        formjson::TreeToJson(tree, jsonWriter, {rtl::CodePage::System(), style});
        jsonWriter.Flush();
        rtl::TMemoryStream back;
        rtl::TBufferedWriter textWriter(back, 4096);
        TreeToTextForm(formjson::JsonToTree(json.View(), Classic).root, textWriter, rtl::CodePage::System(), style);
        textWriter.Flush();
        EXPECT_EQ(back.ToString(), converted::ToText(converted::ToBinary(text, style), style)) << entry.path();
    }
}

}  // namespace
