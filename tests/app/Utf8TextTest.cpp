// Text forms in UTF-8 after a byte-order mark, as the newer designers write
// them: opened without the mark and with their characters, saved back as they
// came, converted as the UTF-8 text they are; and the binary forms of those
// designers opened as such a text.
#include "MainWindowFixture.h"

#include "Text.h"

#include <cstdlib>
#include <functional>

using namespace mainwindow;

namespace {

const std::string Bom = "\xEF\xBB\xBF";
// Выбрать, Straße and 印刷 in UTF-8; LF line ends, as such files often have.
const std::string Vybrat = "\xD0\x92\xD1\x8B\xD0\xB1\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C";
const std::string Utf8Form = Bom + "object Form2: TForm2\n"
                                   "  Caption = '\xE5\x8D\xB0\xE5\x88\xB7'\n"
                                   "  object " + Vybrat + ": TButton\n"
                                   "    OnClick = " + Vybrat + "Click\n"
                                   "  end\n"
                                   "  object EditStra\xC3\x9F" "e: TEdit\n"
                                   "    TextHint = 'Stra'#223'e'\n"
                                   "  end\n"
                                   "end\n";

// The binary form file of a text in a style.
std::string ToResource(const std::string& text, formconv::TFormStyle style)
{
    rtl::TMemoryStream input(text);
    rtl::TMemoryStream output;
    formconv::TextFormToResource(input, output, rtl::CodePage::System(), style);
    return output.ToString();
}

std::string ToUtf8Text(const std::string& binary)
{
    rtl::TMemoryStream input(binary);
    rtl::TMemoryStream output;
    formconv::ResourceFormToText(input, output, rtl::CodePage::System(), formconv::TFormStyle::Utf8);
    return output.ToString();
}

// What the editor holds of UTF-8 bytes after the mark: their characters, CR LF a line end.
std::wstring EditorTextOf(const std::string& utf8)
{
    return WithLineEnds(Utf8ToWide(std::string_view(utf8).substr(Bom.size())), L"\r\n");
}

class Utf8Texts : public MainWindowFixture {
protected:
    // The editor and the header fields as they stand after opening the form.
    void ExpectShownWithoutTheMark(const std::string& bytes)
    {
        EXPECT_EQ(EditorText(), EditorTextOf(bytes));
        EXPECT_EQ(form->Edit2->Text(), L"object Form2: TForm2");
        EXPECT_EQ(form->Edit3->Text(), L"object");
        EXPECT_EQ(form->Edit3->Color(), objectColor);
    }

    // Save Text, then Save text to binary, into files of these names.
    void SaveBoth(const std::wstring& text, const std::wstring& binary)
    {
        answers.push_back(Path(text));
        Click("Button3");
        answers.push_back(Path(binary));
        Click("Button2");
    }
};

}  // namespace

// Opened by Open text, by a drop and from the command line alike.
TEST_F(Utf8Texts, ATextWithTheMarkOpensAsUtf8AndSavesBackAsItCame)
{
    Write(L"utf8.dfm", Utf8Form);
    const std::string binary = ToResource(Utf8Form, formconv::TFormStyle::Unicode);
    const std::function<void()> opens[] = {
        [&] { OpenText(L"utf8.dfm"); },
        [&] { Drop({Path(L"utf8.dfm")}); },
        [&] { form->OpenFile(Path(L"utf8.dfm")); },
    };
    for (const auto& open : opens) {
        Choose("Clear1");
        open();
        EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
        ExpectShownWithoutTheMark(Utf8Form);
        EXPECT_FALSE(form->ExtMemo1->Modified());
        SaveBoth(L"saved.dfm", L"binary.dfm");
        EXPECT_EQ(Read(L"saved.dfm"), Utf8Form);
        EXPECT_EQ(Read(L"binary.dfm"), binary);
    }
    // The names went into the binary form as UTF-8.
    EXPECT_NE(binary.find("\x0E" + Vybrat), std::string::npos);
    EXPECT_TRUE(boxes.empty());
}

// An edit is saved in UTF-8 too, with the file's own line ends; the first
// line's first six bytes are counted in UTF-8.
TEST_F(Utf8Texts, AnEditedUtf8TextIsSavedInUtf8)
{
    Write(L"utf8.dfm", Utf8Form);
    OpenText(L"utf8.dfm");
    form->ExtMemo1->SetFocus();
    form->ExtMemo1->SetSelStart(0);
    for (wchar_t c : std::wstring(L"Ж"))
        userinput::Type(c);
    answers.push_back(Path(L"edited.dfm"));
    Click("Button3");
    const std::string edited = Bom + "\xD0\x96" + Utf8Form.substr(Bom.size());
    EXPECT_EQ(Read(L"edited.dfm"), edited);

    Write(L"first.dfm", Bom + "Stra\xC3\x9F" "e\nend\n");
    OpenText(L"first.dfm");
    EXPECT_EQ(form->Edit2->Text(), L"Straße");
    EXPECT_EQ(form->Edit3->Text(), L"Straß");
    EXPECT_EQ(form->Edit3->Color(), clWindow);
    EXPECT_TRUE(boxes.empty());
}

// Bytes after the mark that are no UTF-8 are a text of the code page, as
// every other file: shown as they are and saved back byte for byte.
TEST_F(Utf8Texts, AMarkBeforeBytesThatAreNoUtf8OpensAsTheCodePagesText)
{
    const std::string bytes = Bom + "object A: TA\r\n  Caption = '\x83\x74'\r\nend\r\n";
    Write(L"sjis.dfm", bytes);
    OpenText(L"sjis.dfm");
    EXPECT_EQ(form->ExtMemo1->Lines()->Get(1), L"  Caption = 'フ'");
    answers.push_back(Path(L"saved.dfm"));
    Click("Button3");
    EXPECT_EQ(Read(L"saved.dfm"), bytes);
    EXPECT_TRUE(boxes.empty());
}

// A binary form file of the newer designers opens as the UTF-8 text they
// write of it, through "Open binary to text" and "binary to text"; saved, it
// comes back as that text and as the same binary form file.
TEST_F(Utf8Texts, ABinaryFormOfTheNewerDesignersOpensAsTheirUtf8Text)
{
    const std::string binary = ToResource(Utf8Form, formconv::TFormStyle::Unicode);
    const std::string text = ToUtf8Text(binary);
    Write(L"newer.dfm", binary);
    OpenBinary(L"newer.dfm");
    ExpectShownWithoutTheMark(text);
    EXPECT_NE(EditorText().find(L"object Выбрать: TButton"), std::wstring::npos);
    EXPECT_NE(EditorText().find(L"TextHint = 'Straße'"), std::wstring::npos);
    SaveBoth(L"text.dfm", L"again.dfm");
    EXPECT_EQ(Read(L"text.dfm"), text);
    EXPECT_EQ(Read(L"again.dfm"), binary);

    form->ExtMemo1->SetSelStart(0);
    form->ExtMemo1->SetSelText(L"edited ");
    Click("Button5");
    EXPECT_EQ(EditorText(), EditorTextOf(text));
    EXPECT_TRUE(boxes.empty());
}

// The example of the newer designers' UTF-8 forms, when it is beside the source tree.
TEST_F(Utf8Texts, TheExampleOpensSavesAndConverts)
{
    const char* source = std::getenv("TOLVEX_SOURCE_DIR");
    if (source == nullptr)
        GTEST_SKIP() << "no source tree";
    const std::filesystem::path example =
        std::filesystem::path(source) / ".." / "shared" / "examples" / "unicode-names.dfm";
    std::error_code error;
    if (!std::filesystem::is_regular_file(example, error))
        GTEST_SKIP() << "no examples beside the source tree";
    std::ifstream file(example, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Write(L"example.dfm", bytes);
    OpenText(L"example.dfm");
    EXPECT_EQ(EditorText(), EditorTextOf(bytes));
    EXPECT_EQ(form->Edit2->Text(), L"object Form2: TForm2");
    EXPECT_EQ(form->Edit3->Color(), objectColor);
    EXPECT_NE(EditorText().find(L"inherited EditAbsenderStraße: TEdit"), std::wstring::npos);
    SaveBoth(L"saved.dfm", L"binary.dfm");
    EXPECT_EQ(Read(L"saved.dfm"), bytes);
    EXPECT_EQ(Read(L"binary.dfm"), ToResource(bytes, formconv::TFormStyle::Unicode));
    EXPECT_TRUE(boxes.empty());
}
