// The form tree: built from every form and written to every form, it gives
// back what the streaming conversions give, byte for byte, and keeps what
// the text loses.
#include "Converted.h"
#include "StreamBytes.h"

#include "formconv/FormTree.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace formconv;
using namespace streambytes;

// The tree outlives both the stream and, for callers passing a temporary string, the bytes it was
// read from, so it has to own its names and values. No style or code page goes in: one tree read
// from binary serves for text in either style.
TFormObject TreeOfStream(std::string_view stream)
{
    rtl::TMemoryStream input(stream);
    return BinaryFormToTree(input);
}

// The bytes pass through a 4096-byte buffer, so the flush has to come before the output is read;
// without it the end of the form could still sit in the writer.
std::string StreamOfTree(const TFormObject& root)
{
    rtl::TMemoryStream output;
    rtl::TBufferedWriter writer(output, 4096);
    TreeToBinaryForm(root, writer);
    writer.Flush();
    return output.ToString();
}

std::string TextOfTree(const TFormObject& root, TFormStyle style = TFormStyle::Classic)
{
    rtl::TMemoryStream output;
    rtl::TBufferedWriter writer(output, 4096);
    TreeToTextForm(root, writer, rtl::CodePage::System(), style);
    writer.Flush();
    return output.ToString();
}

// "TPF0", an object TForm1 named F with one property P of the value given.
std::string FormWith(const std::string& value)
{
    // Of the two closing zeros the first ends the property list of F and the second its list of
    // children.
    return Join({"TPF0", Short("TForm1"), Short("F"), Short("P"), value, 0, 0});
}

struct ValueCase {
    const char* what;
    std::string value;
};

// Each value starts with its type byte, and the width it was stored in must survive: 5 as {2, 5}
// and 5 as {3, Int16(5)} are different streams. In the last case 14 opens the collection, {2, 3}
// is the first item's order value 3, and 1 opens its properties: A is 1, B is an empty list {1,
// 0}. A zero ends that item, {1, 0} is a second item with neither order nor properties, and the
// last zero ends the collection.
const ValueCase ValueCases[] = {
    {"int8", Join({2, 5})},
    {"int16 holding a small value", Join({3, Int16(5)})},
    {"int32 holding a small value", Join({4, Int32(-1)})},
    {"int64", Join({19, Int64(1LL << 40)})},
    {"extended of 18 digits", Join({5, Extended(0.1L)})},
    {"extended infinity", Join({5, Extended(0x8000000000000000ULL, 0x7FFF)})},
    {"single", Join({15, Single(0.1F)})},
    {"currency", Join({16, Int64(12345678)})},
    {"date", Join({17, Double(45000.25)})},
    {"double", Join({21, Double(0.1)})},
    {"short string", Join({6, Short("abc\x82\xA0")})},
    {"long string of 3 bytes", Join({12, Int32(3), "abc"})},
    {"wide string", Join({18, Int32(2), "A", 0, "\x30\x30"})},
    {"UTF-8 string", Join({20, Int32(6), "\xE5\x8D\xB0\xE5\x88\xB7"})},
    {"identifier", Join({7, Short("alClient")})},
    {"Null, False, True, nil", Join({1, 8, 9, 13, 0})},
    {"Null alone", Join({0})},
    {"binary block", Join({10, Int32(3), 1, 2, 3})},
    {"set", Join({11, Short("akLeft"), Short("akTop"), 0})},
    {"empty set", Join({11, 0})},
    {"nested lists", Join({1, 1, 2, 1, 0, 6, Short("x"), 0})},
    {"collection with and without order",
     Join({14, 2, 3, 1, Short("A"), 2, 1, Short("B"), 1, 0, 0, 1, 0, 0})},
};

TEST(FormTree, EveryValueKindComesBackByteForByte)
{
    for (const ValueCase& c : ValueCases) {
        const std::string stream = FormWith(c.value);
        const TFormObject tree = TreeOfStream(stream);
        EXPECT_EQ(StreamOfTree(tree), stream) << c.what;
        // The streaming conversion of the same bytes is the yardstick, so no expected text has to
        // be spelled out for each case.
        EXPECT_EQ(TextOfTree(tree), converted::ToText(stream)) << c.what;
        EXPECT_EQ(TextOfTree(tree, TFormStyle::Unicode), converted::ToText(stream, TFormStyle::Unicode)) << c.what;
    }
}

TEST(FormTree, PrefixesAndChildrenKeepTheirOrder)
{
    // A byte from 0xF0 up before a class name is a prefix with flags in its low bits. 0xF1 marks A
    // as inherited and 0xF4 marks C as inline; 0xF3 also announces a position, which follows as an
    // ordinary integer value, {2, 3} for 3. B and C stand before the zero that ends A's children,
    // so they belong to A, while the TLabel after it is the second child of F.
    const std::string stream = Join({"TPF0", Short("TForm1"), Short("F"), 0,
                                     0xF1, Short("TPanel"), Short("A"), 0,
                                       0xF3, 2, 3, Short("TButton"), Short("B"), 0, 0,
                                       0xF4, Short("TFrame1"), Short("C"), 0, 0,
                                     0,
                                     Short("TLabel"), Short(""), Short("Left"), 2, 8, 0, 0,
                                     0});
    const TFormObject tree = TreeOfStream(stream);
    // Stops the test here if the count is wrong, since the lines below index into the children.
    ASSERT_EQ(tree.children.size(), 2U);
    EXPECT_EQ(tree.children[0].flags, pfInherited);
    EXPECT_EQ(tree.children[0].children[0].childPosition, 3);
    EXPECT_EQ(tree.children[0].children[1].flags, pfInline);
    // An object may have an empty name, unlike a property: its class name comes first, so it can't
    // be taken for an end marker.
    EXPECT_EQ(tree.children[1].name, "");
    EXPECT_EQ(tree.children[1].Find("Left")->value.AsInteger(), 8);
    EXPECT_EQ(StreamOfTree(tree), stream);
    EXPECT_EQ(TextOfTree(tree), converted::ToText(stream));
}

TEST(FormTree, ATextBecomesWhatToBinaryWrites)
{
    const std::string text = "inherited F: TForm1\r\n"
                             "  Caption = 'x' + #12354\r\n"
                             "  Font.Style = [fsBold]\r\n"
                             "  Scale = 1.5\r\n"
                             "  Items = <\r\n    item [2]\r\n      Width = 3\r\n    end>\r\n"
                             "  inline G: TFrame [1]\r\n  end\r\n"
                             "end\r\n";
    for (TFormStyle style : {TFormStyle::Classic, TFormStyle::Unicode}) {
        // A fresh stream for each style, because reading moves the position to the end.
        rtl::TMemoryStream input(text);
        const TFormObject tree = TextFormToTree(input, rtl::CodePage::System(), style);
        EXPECT_EQ(StreamOfTree(tree), converted::ToBinary(text, style));
        // The dotted name stays one property name; no object named Font is made for it.
        EXPECT_EQ(tree.Find("Font.Style")->value.Members().at(0), "fsBold");
    }
}

TEST(FormTree, AnEditedTreeWritesTheEdit)
{
    TFormObject tree = TreeOfStream(FormWith(Join({2, 5})));
    // The new value is of another kind than the integer it replaces, so the type byte changes
    // along with the contents.
    tree.Find("P")->value = TFormValue::String("Hello", tgString);
    tree.properties.push_back({TName("Width"), TFormValue::Integer(300)});
    tree.className = TName("TForm2");
    EXPECT_EQ(TextOfTree(tree), "object F: TForm2\r\n  P = 'Hello'\r\n  Width = 300\r\nend\r\n");
    TFormObject copy = tree;
    EXPECT_EQ(copy, tree);
    // The number is still 300 and only its stored kind differs, so equality has to compare kinds
    // too. If the copy shared its properties with the tree, this edit would change both and they
    // would still be equal.
    copy.properties[1].value = TFormValue::Integer(300, tgInt32);
    EXPECT_NE(copy, tree);
}

// What the stream cannot hold fails instead of being written as another
// form: an empty name reads back as an end marker, a Null ends its list, a
// name has a length byte.
TEST(FormTree, WhatTheStreamCannotHoldFails)
{
    TFormObject root;
    root.className = TName("TForm1");
    // A length byte holds at most 255, so 256 letters is the shortest name that doesn't fit.
    const TFormValue bad[] = {
        TFormValue::List({TFormValue()}),
        TFormValue::Set({TName("")}),
        TFormValue::Set({TName(std::string(256, 'a'))}),
    };
    for (const TFormValue& value : bad) {
        root.properties = {{TName("P"), value}};
        EXPECT_THROW(StreamOfTree(root), rtl::EWriteError);
    }
    // Nil is a value the stream can hold, so here and below only the property name can be what
    // fails.
    root.properties = {{TName(""), TFormValue::Nil()}};
    EXPECT_THROW(StreamOfTree(root), rtl::EWriteError);
    root.properties = {{TName(std::string(256, 'a')), TFormValue::Nil()}};
    EXPECT_THROW(StreamOfTree(root), rtl::EWriteError);
}

std::filesystem::path CorpusFolder()
{
    // An unset variable gives a null pointer, which must not reach the path constructor; an empty
    // path tells the caller there is no corpus.
    const char* source = std::getenv("TOLVEX_SOURCE_DIR");
    return source ? std::filesystem::path(source) / ".." / "shared" / "corpus" : std::filesystem::path();
}

// Every binary file comes back whole through the tree; every text becomes
// the binary and the text that the streaming conversions make of it.
TEST(FormTree, CorpusComesBackThroughTheTree)
{
    const std::filesystem::path folder = CorpusFolder();
    // The empty path is tested first, as joining "binary" to it would look in the current
    // directory.
    if (folder.empty() || !std::filesystem::exists(folder / "binary"))
        GTEST_SKIP() << "no corpus beside the checkout";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "binary")) {
        const std::string file = converted::ReadFile(entry.path());
        rtl::TMemoryStream input(file);
        const TFormObject tree = ResourceFormToTree(input);
        rtl::TMemoryStream output;
        TreeToResourceForm(tree, output);
        // The whole file is compared, so the resource header written for the tree must match the
        // one read as well.
        EXPECT_EQ(output.ToString(), file) << entry.path();
        ++files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder / "text")) {
        const std::string text = converted::ReadFile(entry.path());
        for (TFormStyle style : {TFormStyle::Classic, TFormStyle::Unicode}) {
            rtl::TMemoryStream input(text);
            TFormObject tree;
            try {
                tree = TextFormToTree(input, rtl::CodePage::System(), style);
            } catch (const rtl::Exception&) {
                // A text the tree refuses must also be refused by the streaming conversion in the
                // same style. There is no tree to compare then, so the loop goes on with the next
                // style.
                EXPECT_THROW(converted::ToBinary(text, style), rtl::Exception) << entry.path();
                continue;
            }
            // Outside the try on purpose: if the tree accepted a text that this conversion
            // refuses, the exception fails the test.
            const std::string binary = converted::ToBinary(text, style);
            EXPECT_EQ(StreamOfTree(tree), binary) << entry.path();
            EXPECT_EQ(TextOfTree(tree, style), converted::ToText(binary, style)) << entry.path();
        }
        // Counted once for each text, not once for each style.
        ++files;
    }
    // Keeps the test from passing on folders that are almost empty, where the loops would check
    // next to nothing.
    EXPECT_GT(files, 100);
}

}  // namespace
