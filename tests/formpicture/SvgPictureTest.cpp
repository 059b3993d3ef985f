// The SVG picture, read back by an XML parser: well-formed, one group for
// each object with its path, class and rectangle, images embedded, and a
// picture for every form of the shared corpus.
#include "FormText.h"

#include "formconv/FormTree.h"
#include "formpicture/CodePageGuess.h"
#include "formpicture/FormLayout.h"
#include "formpicture/SvgSurface.h"
#include "rtl/FileStream.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

using namespace formpicture;
namespace fs = std::filesystem;

// Forms are laid out, written as SVG and parsed again with pugixml, so the tests look at elements
// and attributes instead of raw text. Render does these steps and fills a Picture; Group then
// finds the element of one object by its path. Most drawing tests share SampleForm, which has a
// nested control, a hidden one, an unknown class, an embedded bitmap and a timer. Other tests call
// the escaping of text and the guess of a code page directly. The last one renders the forms of a
// corpus directory, where there is one, and checks that the objects with a stored place have a
// group.
const rtl::CodePage& CodePage()
{
    static const rtl::CodePage codePage = rtl::CodePage::FromNumber(932);
    return codePage;
}

// Nodes are handles into the document, so a Picture has to outlive the nodes taken from it.
struct Picture {
    pugi::xml_document document;
    std::string svg;
};

// Fills the caller's Picture instead of returning one, because ASSERT needs a function without a
// result. A failed parse ends this function alone; the calling test goes on.
void Render(const formconv::TFormObject& root, Picture& picture, const TLayoutOptions& options = {})
{
    picture.svg = RenderSvg(LayOutForm(root, CodePage(), options));
    const pugi::xml_parse_result parsed = picture.document.load_string(picture.svg.c_str());
    ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
}

// Returns the first match in document order, or an empty node when there is none. An empty node
// tests as false and gives empty strings for its attributes, so callers can check it directly.
pugi::xml_node Group(const Picture& picture, const char* id)
{
    return picture.document.find_node([id](pugi::xml_node node) {
        return std::string_view(node.name()) == "g" && std::string_view(node.attribute("id").value()) == id;
    });
}

// A bitmap file of 2 x 1 pixels, 24 bits.
std::string TinyBitmap()
{
    // The parts add up as they are appended: 14 bytes of file header, 40 of bitmap header and 8 of
    // pixels make 62.
    std::string file = "BM";
    // Appends a number with its low byte first. Bytes from the fifth on are zero without shifting,
    // since a shift by 32 or more is undefined for a 32-bit value; the call for 16 bytes relies on
    // this.
    auto little = [&file](unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file += static_cast<char>(i < 4 ? (value >> (8 * i)) & 0xFF : 0);
    };
    // The size of the whole file. A test below finds this number again in the base64 text.
    little(62, 4);
    little(0, 4);
    // Where the pixels begin, 14 + 40.
    little(54, 4);
    little(40, 4);
    little(2, 4);
    little(1, 4);
    little(1, 2);
    little(24, 2);
    little(0, 4);
    // One row of two pixels takes 6 bytes and is padded to a multiple of 4, which gives 8.
    little(8, 4);
    little(0, 16);
    // The length is given because the bytes start with a zero, at which a plain string literal
    // would end.
    file += std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8);
    return file;
}

// Two digits for each byte, high half first, so B gives 42. The cast keeps bytes above 127 from
// becoming negative indexes where char is signed.
std::string Hex(std::string_view bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        hex += Digits[static_cast<unsigned char>(c) >> 4];
        hex += Digits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

// The picture's data is the class name with its length in front, then the size of the bitmap in
// four bytes, then the bitmap. It goes into the form as hexadecimal text between braces.
std::string SampleForm()
{
    const std::string bitmap = TinyBitmap();
    std::string pictureData;
    // The length of the name that follows.
    pictureData += static_cast<char>(7);
    pictureData += "TBitmap";
    // The size of 62 fits in one byte, and the three zero bytes after it complete the four, low
    // byte first. A bitmap of 256 bytes or more would need the others as well.
    pictureData += static_cast<char>(bitmap.size());
    pictureData += std::string(3, '\0');
    pictureData += bitmap;
    return "object Form1: TForm1\n  Caption = 'A & B'\n  ClientWidth = 320\n  ClientHeight = 200\n"
           "  object Panel1: TPanel\n    Left = 8\n    Top = 8\n    Width = 200\n    Height = 100\n"
           "    object Button1: TButton\n      Left = 10\n      Top = 20\n      Width = 75\n      Height = 25\n"
           "      Caption = '&Open'\n    end\n  end\n"
           "  object Hidden1: TEdit\n    Left = 8\n    Top = 120\n    Width = 50\n    Height = 21\n"
           "    Visible = False\n  end\n"
           "  object Thing1: TThingOfOurs\n    Left = 220\n    Top = 8\n    Width = 90\n    Height = 40\n  end\n"
           "  object Image1: TImage\n    Left = 220\n    Top = 60\n    Width = 40\n    Height = 40\n"
           "    Picture.Data = {" + Hex(pictureData) + "}\n  end\n"
           "  object Timer1: TTimer\n    Left = 100\n    Top = 150\n  end\nend\n";
}

// Checks the structure of the picture and leaves what is drawn to the next test.
TEST(SvgPicture, EachObjectIsAGroupWithItsPathClassAndRectangle)
{
    const formconv::TFormObject root = formtext::Tree(SampleForm());
    Picture picture;
    Render(root, picture);
    const pugi::xml_node svg = picture.document.child("svg");
    ASSERT_TRUE(svg);
    // The picture covers the window, while coordinates count from the client area. With 4 of frame
    // on each side and 19 of caption bar it begins at -4, -23 and measures 320 + 8 = 328 by 200 +
    // 23 + 4 = 227.
    EXPECT_STREQ(svg.attribute("viewBox").value(), "-4 -23 328 227");
    EXPECT_STREQ(svg.child_value("title"), "Form1: TForm1");

    struct Expected {
        const char* id;
        const char* className;
        const char* bounds;
    };
    // The bounds are in client coordinates of the form even for nested objects: Button1 at 10, 20
    // in a panel at 8, 8 is expected at 18, 28. The hidden edit has its group too.
    const Expected expected[] = {
        {"Form1", "TForm1", "0 0 320 200"},
        {"Form1.Panel1", "TPanel", "8 8 200 100"},
        {"Form1.Panel1.Button1", "TButton", "18 28 75 25"},
        {"Form1.Hidden1", "TEdit", "8 120 50 21"},
        {"Form1.Thing1", "TThingOfOurs", "220 8 90 40"},
        {"Form1.Image1", "TImage", "220 60 40 40"},
        {"Form1.Timer1", "TTimer", "100 150 28 28"},
    };
    std::set<std::string> ids;
    // insert() tells whether the path is new, so a path used by two groups fails here.
    for (const auto& node : picture.document.select_nodes("//g[@id]"))
        EXPECT_TRUE(ids.insert(node.node().attribute("id").value()).second) << node.node().attribute("id").value();
    // With the lookups below this proves that no other group carries an id.
    EXPECT_EQ(ids.size(), std::size(expected));
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        const pugi::xml_node group = Group(picture, e.id);
        ASSERT_TRUE(group);
        EXPECT_STREQ(group.attribute("data-class").value(), e.className);
        EXPECT_STREQ(group.attribute("data-bounds").value(), e.bounds);
    }
    // Children nest in their parent's group.
    EXPECT_STREQ(Group(picture, "Form1.Panel1.Button1").parent().parent().attribute("id").value(), "Form1.Panel1");
}

TEST(SvgPicture, DrawsTextsAcceleratorsUnknownClassesImagesAndTiles)
{
    const formconv::TFormObject root = formtext::Tree(SampleForm());
    Picture picture;
    Render(root, picture);
    const pugi::xml_node button = Group(picture, "Form1.Panel1.Button1");
    // The accelerator is a tspan of its own inside the text element. The & that marks it is not
    // drawn.
    const pugi::xml_node underlined = button.select_node(".//text/tspan[@text-decoration='underline']").node();
    EXPECT_STREQ(underlined.child_value(), "O");
    // text() gives the first piece of plain text directly in the element, and so passes over the O
    // in its tspan.
    EXPECT_STREQ(button.select_node(".//text").node().text().get(), "pen");

    const std::string caption = Group(picture, "Form1").select_node(".//text").node().child_value();
    // In a window's caption the & is an ordinary character. The parser has already turned the
    // escaped form back.
    EXPECT_EQ(caption, "A & B");

    // Wrapped in its box.
    std::string named;
    // Each wrapped line is a text element, and joining them with spaces restores the label
    // whatever the place of the break.
    for (const auto& line : Group(picture, "Form1.Thing1").select_nodes(".//text"))
        named += std::string(named.empty() ? "" : " ") + line.node().child_value();
    EXPECT_EQ(named, "Thing1: TThingOfOurs");

    const pugi::xml_node image = Group(picture, "Form1.Image1").select_node(".//image").node();
    ASSERT_TRUE(image);
    const std::string href = image.attribute("xlink:href").value();
    // The prefix has 22 characters, which is the offset used in the next two checks.
    EXPECT_EQ(href.substr(0, 22), "data:image/bmp;base64,");
    // Three bytes make four base64 characters. The third byte is the low byte of the file size,
    // 62, which is the character >.
    EXPECT_EQ(href.substr(22, 4), "Qk0+");  // "BM>"
    // 62 bytes make 21 groups of three, the last one padded, and 21 * 4 = 84.
    EXPECT_EQ(href.size() - 22, 84u);     // 62 bytes in base64
    // The bitmap keeps its own width of 2 pixels in a control 40 wide.
    EXPECT_STREQ(image.attribute("width").value(), "2");

    const pugi::xml_node timer = Group(picture, "Form1.Timer1");
    EXPECT_STREQ(timer.attribute("data-nonvisual").value(), "true");
    EXPECT_TRUE(timer.select_node(".//text[text()='Timer1']"));
}

// The caption mixes character codes with quoted text, and both must arrive as one UTF-8 string.
TEST(SvgPicture, ACaptionWithAnAcceleratorKeepsItsJapaneseCharacters)
{
    Picture picture;
    Render(formtext::Tree("object Form1: TForm1\n  object Button1: TButton\n    Left = 8\n    Top = 8\n"
                          "    Width = 120\n    Height = 25\n    Caption = #12501#12449#12452#12523'(&F)'\n  end\nend\n"),
           picture);
    const pugi::xml_node text = Group(picture, "Form1.Button1").select_node(".//text").node();
    // Four characters of three bytes each and the opening bracket. The text stops there because
    // the underlined F begins a new element.
    EXPECT_STREQ(text.text().get(), "\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB(");
    EXPECT_STREQ(text.child("tspan").child_value(), "F");
}

// By default the group stays, so its path can still be found, but it has nothing inside. With
// showHidden the control is drawn at reduced opacity.
TEST(SvgPicture, HiddenControlsAreEmptyHiddenGroupsOrDimmedOnes)
{
    const formconv::TFormObject root = formtext::Tree(SampleForm());
    Picture hidden;
    Render(root, hidden);
    const pugi::xml_node edit = Group(hidden, "Form1.Hidden1");
    EXPECT_STREQ(edit.attribute("visibility").value(), "hidden");
    EXPECT_FALSE(edit.first_child());

    TLayoutOptions options;
    options.showHidden = true;
    // Set together with showHidden to show that the two options do not affect each other: the edit
    // appears and the timer goes.
    options.hideNonVisual = true;
    Picture shown;
    Render(root, shown, options);
    const pugi::xml_node dimmed = Group(shown, "Form1.Hidden1");
    EXPECT_STREQ(dimmed.attribute("opacity").value(), "0.4");
    EXPECT_TRUE(dimmed.first_child());
    EXPECT_FALSE(Group(shown, "Form1.Timer1"));
}

// Bytes that are not valid UTF-8 turn into one replacement character each, so two stray bytes give
// two and an encoded surrogate gives three. A tab becomes a space.
TEST(SvgPicture, TextForXmlIsEscapedAndWellFormed)
{
    struct Case {
        std::string_view text;
        std::string_view xml;
    };
    const Case cases[] = {
        {"a<b>&\"c\"", "a&lt;b&gt;&amp;&quot;c&quot;"},
        {"tab\there", "tab here"},
        {"\xE5\x8D\xB0", "\xE5\x8D\xB0"},
        {"\x82\xA0x", "\xEF\xBF\xBD\xEF\xBF\xBDx"},  // Shift-JIS bytes
        {"\xE5\x8D", "\xEF\xBF\xBD\xEF\xBF\xBD"},     // cut short
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
    };
    for (const auto& c : cases) {
        // Empty for each row, because the function appends to what is there.
        std::string out;
        AppendXmlText(c.text, out);
        EXPECT_EQ(out, c.xml) << c.text;
    }
}

// A face name holding control bytes, markup and bytes that are no text
// (a fuzzer's finding: they went into the attribute as they were).
TEST(SvgPicture, AFaceNameOfAnyBytesStaysInsideItsAttribute)
{
    Picture picture;
    Render(formtext::Tree("object Form1: TForm1\n  Font.Name = 'MS '#21#0'<&>'#39'\"'#130\n"
                          "  object Label1: TLabel\n    Left = 8\n    Top = 8\n    Width = 40\n    Height = 13\n"
                          "    Caption = 'x'\n  end\nend\n"),
           picture);
    // The label stores no font, so the name it is drawn with comes from the form.
    const pugi::xml_node text = Group(picture, "Form1.Label1").find_node([](pugi::xml_node node) {
        return std::string_view(node.name()) == "text";
    });
    ASSERT_TRUE(text);
    // The two control bytes have become spaces, both kinds of quote are gone, and byte 130 is a
    // replacement character. Dropping the quotes matters because the name stands between single
    // quotes in the list.
    EXPECT_STREQ(text.attribute("font-family").value(), "'MS   <&>\xEF\xBF\xBD', 'IPAPGothic', 'IPAGothic', sans-serif");
}

TEST(SvgPicture, AnInheritedFormSaysSoInItsTitle)
{
    const formconv::TFormObject root = formtext::Tree("inherited Form2: TForm2\n  Caption = 'x'\nend\n");
    Picture picture;
    Render(root, picture);
    // Looks for the word alone and leaves the rest of the title open.
    EXPECT_NE(std::string(picture.document.child("svg").child_value("title")).find("inherited"), std::string::npos);
}

// The code page the fonts tell, else the default one where the strings are
// its text, else single bytes.
TEST(SvgPicture, TheCodePageOfAFormComesFromItsFontsOrItsStrings)
{
    struct Case {
        const char* properties;
        unsigned codePage;
    };
    // The second row has a caption as well, but the charset decides. In the sixth neither charset
    // nor font name tells anything, and bytes 130 and 160 form a character of the default page. In
    // the last a byte 233 stands before a space, which cannot be the second byte of a character in
    // page 932, so the result is 0.
    const Case cases[] = {
        {"  Font.Charset = SHIFTJIS_CHARSET\n", 932},
        {"  Font.Charset = GB2312_CHARSET\n  Caption = #233' '\n", 936},
        {"  Font.Charset = 129\n", 949},
        {"  Font.Name = 'MS UI Gothic'\n", 932},
        {"  Font.Name = #130#108#130#114#32#150#190#146#169\n", 932},
        {"  Font.Charset = DEFAULT_CHARSET\n  Font.Name = 'Tahoma'\n  Caption = #130#160\n", 932},
        {"  Font.Name = 'Tahoma'\n  Caption = 'entr'#233'e '#233't'#233' '\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.properties);
        // The properties go into a panel, so the guess has to look below the root.
        const std::string form = std::string("object F: TForm\n  object P: TPanel\n  ") + c.properties + "  end\nend\n";
        EXPECT_EQ(GuessCodePage(formtext::Tree(form), 932), c.codePage);
    }
}

// Tells three formats apart by their first bytes: 0xFF begins the binary form, a UTF-8 byte order
// mark a Unicode text, and anything else is text in the code page of these tests.
formconv::TFormObject ReadForm(const fs::path& path)
{
    rtl::TFileStream file(path, rtl::FileMode::OpenRead);
    char first = 0;
    file.Read(&first, 1);
    // Each look at the beginning is undone, as the readers have to start from the first byte.
    file.SetPosition(0);
    if (static_cast<unsigned char>(first) == 0xFF)
        return formconv::ResourceFormToTree(file);
    // Zeroed, so a file of fewer than three bytes cannot match the mark by chance.
    char bom[3] = {};
    file.Read(bom, 3);
    file.SetPosition(0);
    const bool utf8 = std::string_view(bom, 3) == "\xEF\xBB\xBF";
    return formconv::TextFormToTree(file, CodePage(),
                                    utf8 ? formconv::TFormStyle::Unicode : formconv::TFormStyle::Classic);
}

// The paths of the objects that store a place, below parents that have one.
void PlacedPaths(const formconv::TFormObject& object, const std::string& path, std::set<std::string>& paths)
{
    for (const auto& child : object.children) {
        const bool placed = child.Find("Left") || child.Find("Top") || child.Find("Width") || child.Find("Height");
        // Skips everything below such a child too. Controls on a tab sheet that stores no place
        // are therefore not demanded.
        if (!placed || child.name.empty())
            continue;
        const std::string childPath = path + "." + child.name;
        paths.insert(childPath);
        PlacedPaths(child, childPath, paths);
    }
}

TEST(SvgPicture, EveryCorpusFormRendersWithAGroupForEveryPlacedObject)
{
    const char* source = std::getenv("TOLVEX_SOURCE_DIR");
    const fs::path corpus = fs::path(source ? source : ".") / ".." / "shared" / "corpus";
    // A checkout without the corpus skips the test instead of failing it.
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus beside the source tree";
    int forms = 0;
    std::size_t objects = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (entry.path().extension() != ".dfm")
            continue;
        SCOPED_TRACE(entry.path().string());
        const formconv::TFormObject root = ReadForm(entry.path());
        Picture picture;
        Render(root, picture);
        std::set<std::string> ids;
        // Groups are chosen by their bounds, so an id without a rectangle does not count.
        for (const auto& node : picture.document.select_nodes("//g[@data-bounds]"))
            ids.insert(node.node().attribute("id").value());
        std::set<std::string> placed;
        PlacedPaths(root, root.name, placed);
        // Goes one way: the picture may hold more groups than the paths collected here.
        for (const auto& path : placed)
            EXPECT_TRUE(ids.count(path)) << path;
        objects += placed.size();
        ++forms;
    }
    // Lower limits on what was read, so that a corpus that is empty or mostly unread cannot pass.
    EXPECT_GT(forms, 100);
    EXPECT_GT(objects, 2000u);
}

}  // namespace
