#include "Unit1.h"

#include "AtomicSave.h"
#include "TolvexVersion.h"
#include "Utf8Text.h"

#include "formconv/FormConversion.h"
#include "formconv/ResourceHeader.h"
#include "AnsiText.h"
#include "Application.h"
#include "Publisher.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"

using namespace platform;

namespace {

// "InFile" lit: a file is loaded.
constexpr TColor inFileColor = 0x7C83B1;
// "SaveFile" lit: the text was saved.
constexpr TColor savedColor = 0xB9BFA4;
// Edit3 when the text begins with "object".
constexpr TColor objectColor = 0xB9BFA4;
// The header kind field shows this many bytes of the first line.
constexpr std::size_t headerKindBytes = 6;

// The bytes of a character in UTF-8, or in the ANSI code page.
std::size_t CharacterBytes(std::wstring_view character, bool utf8)
{
    if (!utf8)
        return EncodeAnsiText(character).size();
    const wchar_t unit = character[0];
    return unit < 0x80 ? 1 : unit < 0x800 ? 2 : character.size() == 2 ? 4 : 3;
}

// The start of line that takes at most count bytes in UTF-8 or the ANSI code
// page, in whole characters: a character is never cut in half.
std::wstring BytePrefix(const std::wstring& line, std::size_t count, bool utf8)
{
    std::size_t units = 0;
    for (std::size_t bytes = 0; units < line.size();) {
        const bool pair = line[units] >= 0xD800 && line[units] <= 0xDBFF && units + 1 < line.size();
        const std::size_t length = pair ? 2 : 1;
        bytes += CharacterBytes(std::wstring_view(line).substr(units, length), utf8);
        if (bytes > count)
            break;
        units += length;
    }
    return line.substr(0, units);
}

// The line end that bytes use first: CR LF, LF or CR; CR LF when they have none.
std::wstring LineEndOf(std::string_view bytes)
{
    const std::size_t end = bytes.find_first_of("\r\n");
    if (end == std::string_view::npos || bytes.substr(end, 2) == "\r\n")
        return L"\r\n";
    return bytes[end] == '\n' ? L"\n" : L"\r";
}

// A binary form file of the newer designers, with values or names only they
// write, opens as the UTF-8 text they would write of it.
bool IsOfNewerDesigners(rtl::TStream& binaryForm)
{
    const std::int64_t start = binaryForm.Position();
    formconv::SkipResourceHeader(binaryForm);
    const formconv::TNewerFeatures newer = formconv::NewerFeaturesOf(binaryForm);
    binaryForm.Seek(start, rtl::SeekOrigin::Begin);
    return newer.values || newer.utf8Names;
}

bool IsBinaryFormFile(rtl::TStream& file)
{
    char start[3] = {};
    const std::size_t got = file.Read(start, sizeof start);
    file.SetPosition(0);
    return std::string_view(start, got) == std::string_view("\xFF\x0A\x00", 3);
}

}  // namespace

const TClassInfo& TForm1::StaticClass()
{
    return DefineClass<TForm1>([](TPublisher<TForm1>& p) {
        p.Field("Panel1", &TForm1::Panel1)
            .Field("Panel2", &TForm1::Panel2)
            .Field("ExtMemo1", &TForm1::ExtMemo1)
            .Field("Edit2", &TForm1::Edit2)
            .Field("Edit3", &TForm1::Edit3)
            .Field("Label1", &TForm1::Label1)
            .Field("Label2", &TForm1::Label2)
            .Field("StatusBar1", &TForm1::StatusBar1)
            .Field("MainMenu1", &TForm1::MainMenu1)
            .Field("OpenDialog1", &TForm1::OpenDialog1)
            .Field("SaveDialog1", &TForm1::SaveDialog1)
            .Field("DropDst1", &TForm1::DropDst1)
            .Handler("Button1Click", &TForm1::Button1Click)
            .Handler("Open1Click", &TForm1::Open1Click)
            .Handler("Button5Click", &TForm1::Button5Click)
            .Handler("Save1Click", &TForm1::Save1Click)
            .Handler("Button2Click", &TForm1::Button2Click)
            .Handler("DropDst1FileDrop", &TForm1::DropDst1FileDrop)
            .Handler("Clear1Click", &TForm1::Clear1Click)
            .Handler("mUndoClick", &TForm1::mUndoClick)
            .Handler("mCutClick", &TForm1::mCutClick)
            .Handler("mCopyClick", &TForm1::mCopyClick)
            .Handler("mPasteClick", &TForm1::mPasteClick)
            .Handler("mSelectAllClick", &TForm1::mSelectAllClick)
            .Handler("versionClick", &TForm1::versionClick)
            .Handler("Exit1Click", &TForm1::Exit1Click)
            .Handler("FormCreate", &TForm1::FormCreate)
            .Handler("FormCloseQuery", &TForm1::FormCloseQuery)
            .Handler("DisplayHint", &TForm1::DisplayHint);
    });
}

TForm1::TForm1(TComponent* owner) : TForm(owner)
{
    rtl::TMemoryStream text(Unit1Dfm());
    rtl::TMemoryStream binary;
    formconv::TextFormToBinary(text, binary);
    binary.SetPosition(0);
    InitFromDescription(binary);
}

void TForm1::LoadConverted(rtl::TStream& binaryForm)
{
    const bool utf8 = IsOfNewerDesigners(binaryForm);
    rtl::TMemoryStream text;
    formconv::ResourceFormToText(binaryForm, text, rtl::CodePage::System(),
                                 utf8 ? formconv::TFormStyle::Utf8 : formconv::TFormStyle::Classic);
    if (utf8) {
        ExtMemo1->Lines()->SetText(*DecodeUtf8Text(text.View()));
    } else {
        text.SetPosition(0);
        ExtMemo1->Lines()->LoadFromStream(text);
    }
    lineEnd_ = L"\r\n";
    utf8_ = utf8;
}

void TForm1::LoadText(rtl::TStream& file)
{
    rtl::TMemoryStream bytes;
    bytes.CopyFrom(file);
    const std::optional<std::wstring> utf8 = DecodeUtf8Text(bytes.View());
    if (utf8) {
        ExtMemo1->Lines()->SetText(*utf8);
    } else {
        bytes.SetPosition(0);
        ExtMemo1->Lines()->LoadFromStream(bytes);
    }
    lineEnd_ = LineEndOf(bytes.View());
    utf8_ = utf8.has_value();
}

void TForm1::ShowLoaded(const std::wstring& fileName)
{
    CurrentFileName = fileName;
    SetCaption(CurrentFileName);
    RefreshHeaderFields();
    Label1->SetColor(inFileColor);
    Label2->SetColor(clBtnFace);
}

void TForm1::RefreshHeaderFields()
{
    FirstLine = ExtMemo1->Lines()->Get(0);
    Edit2->SetText(FirstLine);
    Edit3->SetText(BytePrefix(FirstLine, headerKindBytes, utf8_));
    Edit3->SetColor(Edit3->Text() == L"object" ? objectColor : clWindow);
}

void TForm1::LightSaved() { Label2->SetColor(savedColor); }

void TForm1::LoadAsItIs(rtl::TStream& file)
{
    if (IsBinaryFormFile(file))
        LoadConverted(file);
    else
        LoadText(file);
}

void TForm1::LoadFile(const std::wstring& fileName, void (TForm1::*load)(rtl::TStream&))
{
    rtl::TFileStream file(fileName, rtl::FileMode::OpenRead);
    (this->*load)(file);
    ShowLoaded(fileName);
}

void TForm1::OpenFile(const std::wstring& fileName) { LoadFile(fileName, &TForm1::LoadAsItIs); }

void TForm1::OpenChosenFile(void (TForm1::*load)(rtl::TStream&))
{
    if (OpenDialog1->Execute())
        LoadFile(OpenDialog1->FileName(), load);
}

void TForm1::Button1Click(TObject*) { OpenChosenFile(&TForm1::LoadConverted); }

void TForm1::Open1Click(TObject*) { OpenChosenFile(&TForm1::LoadText); }

void TForm1::Button5Click(TObject*)
{
    rtl::TFileStream file(CurrentFileName, rtl::FileMode::OpenRead);
    LoadConverted(file);
    RefreshHeaderFields();
}

void TForm1::Save1Click(TObject*)
{
    SaveDialog1->SetFileName(CurrentFileName);
    if (!SaveDialog1->Execute())
        return;
    const std::wstring text = WithLineEnds(ExtMemo1->Lines()->Text(), lineEnd_);
    SaveFileAtomically(SaveDialog1->FileName(), utf8_ ? EncodeUtf8Text(text) : EncodeAnsiText(text));
    LightSaved();
}

void TForm1::Button2Click(TObject*)
{
    SaveDialog1->SetFileName(CurrentFileName);
    if (!SaveDialog1->Execute())
        return;
    rtl::TMemoryStream text;
    if (utf8_) {
        const std::string bytes = EncodeUtf8Text(ExtMemo1->Lines()->Text());
        text.WriteBuffer(bytes.data(), bytes.size());
    } else {
        ExtMemo1->Lines()->SaveToStream(text);
    }
    text.SetPosition(0);
    rtl::TMemoryStream binary;
    formconv::TextFormToResource(text, binary, rtl::CodePage::System(),
                                 utf8_ ? formconv::TFormStyle::Unicode : formconv::TFormStyle::Classic);
    SaveFileAtomically(SaveDialog1->FileName(), binary.View());
    LightSaved();
}

void TForm1::DropDst1FileDrop(TObject*, TStrings* files, int, int)
{
    if (files->Count() > 0)
        LoadFile(files->Get(0), &TForm1::LoadText);
}

void TForm1::Clear1Click(TObject*)
{
    ExtMemo1->Lines()->Clear();
    lineEnd_ = L"\r\n";
    utf8_ = false;
    Label1->SetColor(clBtnFace);
    Label2->SetColor(clBtnFace);
    Edit3->SetColor(clWindow);
    Edit2->SetText(L"");
    Edit3->SetText(L"");
}

void TForm1::mUndoClick(TObject*) { ExtMemo1->Undo(); }

void TForm1::mCutClick(TObject*)
{
    ExtMemo1->CutToClipboard();
    ExtMemo1->SetSelLength(0);
}

void TForm1::mCopyClick(TObject*)
{
    ExtMemo1->CopyToClipboard();
    ExtMemo1->SetSelLength(0);
}

void TForm1::mPasteClick(TObject*) { ExtMemo1->PasteText(); }

void TForm1::mSelectAllClick(TObject*) { ExtMemo1->SelectAllText(); }

void TForm1::versionClick(TObject*)
{
    Application().MessageBox(L"Tolvex ver " TOLVEX_VERSION_SHORT "\r\n"
                             L"Binary and text form files, both ways.\r\n"
                             L"Made by the Tolvex developers.",
                             L"バージョン情報", MB_OK);
}

void TForm1::Exit1Click(TObject*) { Close(); }

void TForm1::FormCreate(TObject*)
{
    ExtMemo1->Lines()->Clear();
    CurrentFileName.clear();
    Application().OnHint = MethodOf(this, &TForm1::DisplayHint);
}

void TForm1::FormCloseQuery(TObject*, bool& canClose)
{
    ExtMemo1->Lines()->Clear();
    CurrentFileName.clear();
    canClose = true;
}

void TForm1::DisplayHint(TObject*) { StatusBar1->SetSimpleText(Application().Hint()); }
