/*
 * Runs the main window: a file is opened as text, or converted to text from a binary form, edited
 * in ExtMemo1, and saved either way. Opening goes through LoadFile, whose loader fills the memo
 * and records the encoding and line end that saving uses later; the fields, colours and recent
 * list follow only when that worked. View commands change a menu item or a field and then call
 * ApplyView, which brings the memo in line. The find commands share search_. FormCreate reads the
 * settings into all this, and FormCloseQuery writes them back.
 */
#include "Unit1.h"

#include "AtomicSave.h"
#include "GoToLineDialog.h"
#include "TextLines.h"
#include "TolvexVersion.h"
#include "Utf8Text.h"
#include "WindowPlace.h"

#include "formconv/FormConversion.h"
#include "formconv/ResourceHeader.h"
#include "AnsiText.h"
#include "Application.h"
#include "Publisher.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/Format.h"
#include "rtl/MemoryStream.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <windows.h>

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
// The status bar's panel of the caret's place, "Ln 12, Col 5".
constexpr int caretPanelWidth = 150;

// The bytes of a character in UTF-8, or in the ANSI code page.
std::size_t CharacterBytes(std::wstring_view character, bool utf8)
{
    // The character is one UTF-16 unit or a surrogate pair, and never empty.
    if (!utf8)
        return EncodeAnsiText(character).size();
    const wchar_t unit = character[0];
    // "a" takes 1 byte, "é" 2, "あ" 3 and a surrogate pair 4.
    return unit < 0x80 ? 1 : unit < 0x800 ? 2 : character.size() == 2 ? 4 : 3;
}

// The start of line that takes at most count bytes in UTF-8 or the ANSI code
// page, in whole characters: a character is never cut in half.
std::wstring BytePrefix(const std::wstring& line, std::size_t count, bool utf8)
{
    std::size_t units = 0;
    // The bytes are added before the test, so the character that goes over the count is left out.
    // With a count of 6 in UTF-8, "あいう" reaches 3, 6 and then 9, and gives "あい".
    for (std::size_t bytes = 0; units < line.size();) {
        // A high surrogate takes the next unit along; one that ends the line counts alone.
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
    // The first line end decides for the whole text, so a file of mixed ends is saved with one
    // kind throughout.
    if (end == std::string_view::npos || bytes.substr(end, 2) == "\r\n")
        return L"\r\n";
    return bytes[end] == '\n' ? L"\n" : L"\r";
}

// The View menu's items of the memo's marks, and their settings' keys.
struct TViewMark {
    const char* item;
    // The memo's getter for the mark, called through this pointer in ApplyView.
    components::TEditMark* (components::TEditMarks::*mark)();
    const wchar_t* key;
};
// The item must be the name of a menu item in the form's description. The key is what the settings
// file holds: a changed key loses the choice stored under the old one.
constexpr TViewMark viewMarks[] = {
    {"vLineEnds", &components::TEditMarks::CrLf, L"LineEnds"},
    {"vTabs", &components::TEditMarks::Tab, L"Tabs"},
    {"vHalfSpaces", &components::TEditMarks::SSp, L"HalfWidthSpaces"},
    {"vFullSpaces", &components::TEditMarks::DSp, L"FullWidthSpaces"},
    {"vControls", &components::TEditMarks::Ctrl, L"ControlCharacters"},
    {"vEndOfText", &components::TEditMarks::Eot, L"EndOfText"},
};
// The View menu's other switches.
constexpr std::pair<const char*, const wchar_t*> viewSwitches[] = {
    {"vCaretLine", L"CaretLine"}, {"vWrapMarker", L"WrapMarker"}, {"vWordWrap", L"WordWrap"}};
// The wrap columns offered, each an item "vColumnN".
constexpr int wrapColumns[] = {60, 72, 80, 100, 120};
// The editor's font heights in pixels, smallest to largest.
constexpr int fontHeights[] = {9, 10, 11, 12, 13, 15, 17, 19, 21, 24, 27, 30, 34, 38, 43, 48};

// The least size that a window keeps from the last run.
constexpr int leastWindowWidth = 200;
constexpr int leastWindowHeight = 150;
// The largest text the editor opens, in bytes. The wait before the first
// screenful and the memory grow with the text: a text of 200 MB kept the
// window from answering for more than twelve minutes and took 16 GB
// (scripts/bench-answer). A larger text is refused before anything is
// replaced.
constexpr std::int64_t largestText = 16'000'000;

// Both loaders call this before they touch the memo, so a refused file leaves the text on show as
// it was. Exactly 16,000,000 bytes still pass.
void RequireEditableSize(std::int64_t bytes)
{
    if (bytes > largestText)
        throw rtl::Exception(rtl::Format("テキストが大きすぎて開けません (%d MB まで)", {largestText / 1'000'000}));
}


// A binary form file of the newer designers, with values or names only they
// write, opens as the UTF-8 text they would write of it.
bool IsOfNewerDesigners(rtl::TStream& binaryForm)
{
    // Looking for the features moves the stream. It goes back to where it stood, since
    // LoadConverted then converts the same stream from there.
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
    // Back to the start, as the loader that LoadAsItIs picks next reads the whole file.
    file.SetPosition(0);
    // The length is given because the literal holds a null, which would otherwise end it after two
    // bytes. A file shorter than three bytes never matches, as the lengths differ.
    return std::string_view(start, got) == std::string_view("\xFF\x0A\x00", 3);
}

}  // namespace

const TClassInfo& TForm1::StaticClass()
{
    return DefineClass<TForm1>([](TPublisher<TForm1>& p) {
        // These strings tie the members to the names in the form's description, so a name changed
        // here has to change there too. Menu items such as "vWordWrap" have no field; Item finds
        // them by name.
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
            .Field("FindDialog1", &TForm1::FindDialog1)
            .Field("ReplaceDialog1", &TForm1::ReplaceDialog1)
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
            .Handler("DisplayHint", &TForm1::DisplayHint)
            .Handler("mFindClick", &TForm1::mFindClick)
            .Handler("mFindNextClick", &TForm1::mFindNextClick)
            .Handler("mFindPreviousClick", &TForm1::mFindPreviousClick)
            .Handler("mReplaceClick", &TForm1::mReplaceClick)
            .Handler("mGoToLineClick", &TForm1::mGoToLineClick)
            .Handler("FindDialog1Find", &TForm1::FindDialog1Find)
            .Handler("ReplaceDialog1Replace", &TForm1::ReplaceDialog1Replace)
            .Handler("ExtMemo1SelectionChange", &TForm1::ExtMemo1SelectionChange)
            .Handler("ExtMemo1Change", &TForm1::ExtMemo1Change)
            .Handler("ViewOptionClick", &TForm1::ViewOptionClick)
            .Handler("WrapColumnClick", &TForm1::WrapColumnClick)
            .Handler("vLargerClick", &TForm1::vLargerClick)
            .Handler("vSmallerClick", &TForm1::vSmallerClick)
            .Handler("vNormalSizeClick", &TForm1::vNormalSizeClick)
            .Handler("vFormPreviewClick", &TForm1::vFormPreviewClick);
    });
}

TForm1::TForm1(TComponent* owner) : TForm(owner)
{
    rtl::TMemoryStream text(Unit1Dfm());
    rtl::TMemoryStream binary;
    formconv::TextFormToBinary(text, binary);
    // The conversion wrote up to the end, and the description is to be read from the start.
    binary.SetPosition(0);
    InitFromDescription(binary);
}

void TForm1::LoadConverted(rtl::TStream& binaryForm)
{
    // The text is longer than its binary form.
    RequireEditableSize(binaryForm.Size());
    // Asked before the conversion, as it settles three things: the style of the text, how its
    // bytes are decoded for the memo, and, through utf8_, the encoding of a later save.
    const bool utf8 = IsOfNewerDesigners(binaryForm);
    rtl::TMemoryStream text;
    formconv::ResourceFormToText(binaryForm, text, rtl::CodePage::System(),
                                 utf8 ? formconv::TFormStyle::Utf8 : formconv::TFormStyle::Classic);
    // Checked again, as a binary form within the limit can give a text beyond it.
    RequireEditableSize(text.Size());
    if (utf8) {
        ExtMemo1->Lines()->SetText(*DecodeUtf8Text(text.View()));
    } else {
        text.SetPosition(0);
        ExtMemo1->Lines()->LoadFromStream(text);
    }
    // Set only once the memo has taken the text: when a step above throws, the facts of the former
    // text stay in force.
    lineEnd_ = L"\r\n";
    loadedBinary_ = true;
    utf8_ = utf8;
}

void TForm1::LoadText(rtl::TStream& file)
{
    RequireEditableSize(file.Size());
    // Kept whole in memory, since the bytes are gone through more than once: to decode them, to
    // load them when they are not UTF-8, and to find their line end.
    rtl::TMemoryStream bytes;
    bytes.CopyFrom(file);
    // No value means that the bytes are not UTF-8. The memo then reads them itself, and utf8_
    // stays false, so that Save1Click writes the ANSI code page.
    const std::optional<std::wstring> utf8 = DecodeUtf8Text(bytes.View());
    if (utf8) {
        ExtMemo1->Lines()->SetText(*utf8);
    } else {
        bytes.SetPosition(0);
        ExtMemo1->Lines()->LoadFromStream(bytes);
    }
    // Taken from the file's bytes, because the memo holds line ends in its own way. Save1Click
    // puts this one back.
    lineEnd_ = LineEndOf(bytes.View());
    loadedBinary_ = false;
    utf8_ = utf8.has_value();
}

void TForm1::ShowLoaded(const std::wstring& fileName)
{
    CurrentFileName = fileName;
    SetCaption(CurrentFileName);
    // Before the colour below, since IsObjectHeader reads what this puts into Edit3.
    RefreshHeaderFields();
    Edit3->SetColor(IsObjectHeader() ? objectColor : clWindow);
    Label1->SetColor(inFileColor);
    Label2->SetColor(clBtnFace);
    ShowCaretPlace();
}

void TForm1::RefreshHeaderFields()
{
    FirstLine = ExtMemo1->Lines()->Get(0);
    Edit2->SetText(FirstLine);
    // Counts bytes in the encoding of the text, so the loader must have set utf8_ by now.
    Edit3->SetText(BytePrefix(FirstLine, headerKindBytes, utf8_));
}

// Goes by the field, which holds six bytes at most: "object Form1" shows "object" and is lit,
// while "inherited Form1" shows "inheri" and is not.
bool TForm1::IsObjectHeader() const { return Edit3->Text() == L"object"; }

void TForm1::LightSaved() { Label2->SetColor(savedColor); }

void TForm1::LoadAsItIs(rtl::TStream& file)
{
    if (IsBinaryFormFile(file))
        LoadConverted(file);
    else
        LoadText(file);
}

// The loader given decides how the file is read. When opening or loading throws, the lines after
// it do not run, and the name, the caption and the recent list stay as they were.
void TForm1::LoadFile(const std::wstring& fileName, void (TForm1::*load)(rtl::TStream&))
{
    rtl::TFileStream file(fileName, rtl::FileMode::OpenRead);
    (this->*load)(file);
    ShowLoaded(fileName);
    // With LoadAsItIs only the loader knows which way was taken; loadedBinary_ passes it on, so
    // that the recent list can open the file the same way again.
    recent_.Add(fileName, loadedBinary_);
    RefreshRecentMenu();
}

void TForm1::OpenFile(const std::wstring& fileName) { LoadFile(fileName, &TForm1::LoadAsItIs); }

void TForm1::OpenChosenFile(void (TForm1::*load)(rtl::TStream&))
{
    if (OpenDialog1->Execute())
        LoadFile(OpenDialog1->FileName(), load);
}

void TForm1::Button1Click(TObject*) { OpenChosenFile(&TForm1::LoadConverted); }

void TForm1::Open1Click(TObject*) { OpenChosenFile(&TForm1::LoadText); }

// Reads the current file again, as a binary form. The name stays the same, so the caption and the
// recent list need no change.
void TForm1::Button5Click(TObject*)
{
    rtl::TFileStream file(CurrentFileName, rtl::FileMode::OpenRead);
    LoadConverted(file);
    RefreshHeaderFields();
    // The colour of "object" is given, never taken away.
    if (IsObjectHeader())
        Edit3->SetColor(objectColor);
}

void TForm1::Save1Click(TObject*)
{
    SaveDialog1->SetFileName(CurrentFileName);
    if (!SaveDialog1->Execute())
        return;
    // The text gets the line end its file came with, or CR LF after a conversion or Clear1Click.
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
    // The converter reads bytes, and their encoding must agree with the style passed below: UTF-8
    // with Unicode, the memo's own stream with Classic.
    if (utf8_) {
        const std::string bytes = EncodeUtf8Text(ExtMemo1->Lines()->Text());
        text.WriteBuffer(bytes.data(), bytes.size());
    } else {
        ExtMemo1->Lines()->SaveToStream(text);
    }
    text.SetPosition(0);
    rtl::TMemoryStream binary;
    // The whole conversion is done in memory. Text that does not convert throws here, before the
    // file chosen is touched.
    formconv::TextFormToResource(text, binary, rtl::CodePage::System(),
                                 utf8_ ? formconv::TFormStyle::Unicode : formconv::TFormStyle::Classic);
    SaveFileAtomically(SaveDialog1->FileName(), binary.View());
    LightSaved();
}

void TForm1::DropDst1FileDrop(TObject*, TStrings* files, int, int)
{
    // Of several files dropped only the first is opened, and as text, whatever it holds.
    if (files->Count() > 0)
        LoadFile(files->Get(0), &TForm1::LoadText);
}

void TForm1::Clear1Click(TObject*)
{
    ExtMemo1->Lines()->Clear();
    // An emptied memo starts afresh with CR LF and the ANSI code page. CurrentFileName stays, so
    // the save dialogs still offer it.
    lineEnd_ = L"\r\n";
    utf8_ = false;
    Label1->SetColor(clBtnFace);
    Label2->SetColor(clBtnFace);
    Edit3->SetColor(clWindow);
    Edit2->SetText(L"");
    Edit3->SetText(L"");
    ShowCaretPlace();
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
    // Made before ReadSettings, which puts the preview's window in its place. It gets a function
    // instead of a value because utf8_ changes with the text loaded.
    preview_ = std::make_unique<TFormPreview>(*this, *ExtMemo1, [this] { return utf8_; });
    // The hints and the window's words, and the caret's place.
    StatusBar1->SetPanelWidths({0, caretPanelWidth});
    ExtMemo1->Lines()->Clear();
    CurrentFileName.clear();
    Application().OnHint = MethodOf(this, &TForm1::DisplayHint);
    wheelZoom_ = std::make_unique<TWheelZoom>(nullptr);
    wheelZoom_->SetControl(ExtMemo1);
    wheelZoom_->OnZoom = [this](TObject*, int steps) { StepFontHeight(steps); };
    // Taken before ReadSettings changes the font, as vNormalSizeClick returns to it. The fields
    // hold the size without its sign, which ApplyView adds again.
    designedFontHeight_ = std::abs(ExtMemo1->Font()->Height());
    fontHeight_ = designedFontHeight_;
    recentLine_ = std::make_unique<TMenuItem>(nullptr);
    recentLine_->SetCaption(L"-");
    // The items are made once and later only put into the menu or taken out. An item thus outlives
    // its own click, during which RecentFileClick has the menu rebuilt, and its index always
    // stands for the same place in the list.
    for (std::size_t i = 0; i < TRecentFiles::limit; ++i) {
        recentItems_.push_back(std::make_unique<TMenuItem>(nullptr));
        recentItems_.back()->OnClick = MethodOf(this, &TForm1::RecentFileClick);
    }
    // Needs what is made above: the font heights, the recent items and the preview.
    ReadSettings();
    ShowCaretPlace();
}

void TForm1::FormCloseQuery(TObject*, bool& canClose)
{
    // Done while both windows still exist, since their places are among the settings.
    WriteSettings();
    ExtMemo1->Lines()->Clear();
    CurrentFileName.clear();
    canClose = true;
}

void TForm1::DisplayHint(TObject*) { ShowStatus(Application().Hint()); }

// Hints and the messages of the find commands share this panel, so the latest one replaces the
// other.
void TForm1::ShowStatus(const std::wstring& text) { StatusBar1->SetPanelText(0, text); }

// Places in this string are those of SelStart, so what a search finds in it can be selected
// without any conversion.
std::wstring TForm1::EditorText() const { return ExtMemo1->TextRange(0, ExtMemo1->TextLength()); }

void TForm1::ShowCaretPlace()
{
    // Selection changes come while the window is still being built.
    if (StatusBar1 == nullptr || StatusBar1->PanelCount() < 2)
        return;
    // With a selection, this is the place of its start.
    const TLineColumn place = LineColumnAfter(ExtMemo1->TextRange(0, ExtMemo1->SelStart()));
    StatusBar1->SetPanelText(1, L"Ln " + std::to_wstring(place.line) + L", Col " + std::to_wstring(place.column));
}

void TForm1::ExtMemo1SelectionChange(TObject*) { ShowCaretPlace(); }

void TForm1::ExtMemo1Change(TObject*)
{
    // Changes come while the window is still being built.
    if (preview_)
        preview_->EditorTextChanged();
}

TSearch TForm1::SearchOf(const TFindDialog& dialog)
{
    return {dialog.FindText(), dialog.Has(frMatchCase), dialog.Has(frWholeWord)};
}

void TForm1::RunFindDialog(TFindDialog& dialog)
{
    const std::wstring selected = ExtMemo1->SelText();
    const bool onePiece = !selected.empty() && selected.size() < 256 && selected.find(L'\r') == std::wstring::npos;
    // A selection within one line becomes the text to find. An empty one, one of several lines or
    // one of 256 characters and more leaves the last search's text.
    dialog.SetFindText(onePiece ? selected : search_.what);
    // The fr names are bit numbers, hence the shifts. Only the bits for case and whole words are
    // replaced; others, such as the direction, stay as the dialog has them.
    dialog.SetOptions((dialog.Options() & ~(1u << frMatchCase | 1u << frWholeWord)) |
                      (search_.matchCase ? 1u << frMatchCase : 0) | (search_.wholeWord ? 1u << frWholeWord : 0));
    dialog.Execute();
}

void TForm1::mFindClick(TObject*)
{
    // Only one of the two dialogs stays open, since both work on search_; mReplaceClick does the
    // same the other way round.
    ReplaceDialog1->CloseDialog();
    RunFindDialog(*FindDialog1);
}

void TForm1::mReplaceClick(TObject*)
{
    FindDialog1->CloseDialog();
    RunFindDialog(*ReplaceDialog1);
}

bool TForm1::FindNext(bool down)
{
    const int start = ExtMemo1->SelStart();
    // Starts beyond the selection, so that the match just selected is not found again at once.
    // With two characters selected at 4, down starts at 6, and up wants a match that ends by 4.
    const int from = down ? start + ExtMemo1->SelLength() : start;
    const std::optional<TMatch> match = FindMatch(EditorText(), search_, from, down);
    if (!match) {
        ShowStatus(L"\"" + search_.what + L"\" not found");
        return false;
    }
    ExtMemo1->SetSelStart(match->start);
    ExtMemo1->SetSelLength(match->length);
    // The empty text clears the message of an earlier search.
    ShowStatus(!match->wrapped ? L""
               : down          ? L"Passed the end of the text, found from the start"
                               : L"Passed the start of the text, found from the end");
    return true;
}

void TForm1::mFindNextClick(TObject*)
{
    // ReadSettings brings back the last run's search, so the dialog is needed only when there has
    // been none.
    if (search_.what.empty())
        RunFindDialog(*FindDialog1);
    else
        FindNext(true);
}

void TForm1::mFindPreviousClick(TObject*)
{
    if (search_.what.empty())
        RunFindDialog(*FindDialog1);
    else
        FindNext(false);
}

void TForm1::FindDialog1Find(TObject* sender)
{
    // Serves both dialogs; the sender tells which one asks.
    const auto& dialog = *static_cast<TFindDialog*>(sender);
    // Kept for the menu's next and previous commands, and for the settings.
    search_ = SearchOf(dialog);
    // The replace dialog has no direction: it goes towards the end.
    FindNext(&dialog == ReplaceDialog1 || dialog.Has(frDown));
}

void TForm1::ReplaceDialog1Replace(TObject*)
{
    search_ = SearchOf(*ReplaceDialog1);
    const std::wstring& replacement = ReplaceDialog1->ReplaceText();
    if (ReplaceDialog1->Has(frReplaceAll)) {
        ReplaceAll(search_, replacement);
        return;
    }
    // The match selected is replaced, and the next one selected.
    if (IsMatchAt(EditorText(), search_, ExtMemo1->SelStart(), ExtMemo1->SelLength()))
        ExtMemo1->SetSelText(replacement);
    // When the selection was no match, nothing has been replaced yet, and this only selects the
    // next match for the user to see. Another click then replaces it.
    FindNext(true);
}

void TForm1::ReplaceAll(const TSearch& search, const std::wstring& replacement)
{
    const std::wstring text = EditorText();
    // All matches are taken from the text as it was, so a replacement that contains the text
    // searched for is not replaced again.
    const std::vector<int> starts = FindAll(text, search);
    if (starts.empty()) {
        ShowStatus(L"\"" + search.what + L"\" not found");
        return;
    }
    // The stretch from the first match to the end of the last goes in as one
    // edit, which one Undo takes back.
    const int length = static_cast<int>(search.what.size());
    const int first = starts.front();
    const int last = starts.back() + length;
    std::wstring replaced;
    // The text before copied is already dealt with. To turn "-" into "+" in "a-b-c", the starts
    // are 1 and 3, first is 1 and last is 4. The loop builds "+" and then "+b+", which takes the
    // place of "-b-".
    int copied = first;
    for (int start : starts) {
        replaced.append(text, static_cast<std::size_t>(copied), static_cast<std::size_t>(start - copied));
        replaced += replacement;
        copied = start + length;
    }
    ExtMemo1->SetSelStart(first);
    ExtMemo1->SetSelLength(last - first);
    ExtMemo1->SetSelText(replaced);
    ShowStatus(L"Replaced " + std::to_wstring(starts.size()) + (starts.size() == 1 ? L" time" : L" times"));
}

void TForm1::mGoToLineClick(TObject*)
{
    const std::wstring text = EditorText();
    const int caret = ExtMemo1->SelStart();
    TGoToLineDialog dialog(LineColumnAfter(std::wstring_view(text).substr(0, static_cast<std::size_t>(caret))).line,
                           LineCountOf(text));
    if (!dialog.Execute(WindowHandle()))
        return;
    ExtMemo1->SetSelStart(LineStartOf(text, dialog.Line()));
    ExtMemo1->SetFocus();
}

// Null when there is no such component or it is no menu item. ApplyView, ReadSettings and
// WriteSettings use the result without a test, so the names in the tables above must exist in the
// description.
TMenuItem* TForm1::Item(const char* name) const { return dynamic_cast<TMenuItem*>(FindComponent(name)); }

void TForm1::ViewOptionClick(TObject* sender)
{
    auto* item = static_cast<TMenuItem*>(sender);
    // The check mark itself is the setting: ApplyView and WriteSettings read it from the item, and
    // no field holds it a second time.
    item->SetChecked(!item->Checked());
    ApplyView();
}

void TForm1::WrapColumnClick(TObject* sender)
{
    // The column comes from the item's name: the sender "vColumn80" gives 80. Any other sender
    // leaves the width as it is.
    for (int column : wrapColumns)
        if (Item(("vColumn" + std::to_string(column)).c_str()) == sender)
            wrapColumn_ = column;
    ApplyView();
}

void TForm1::vLargerClick(TObject*) { StepFontHeight(1); }

void TForm1::vSmallerClick(TObject*) { StepFontHeight(-1); }

void TForm1::vNormalSizeClick(TObject*)
{
    fontHeight_ = designedFontHeight_;
    ApplyView();
}

void TForm1::vFormPreviewClick(TObject*) { preview_->Open(); }

void TForm1::StepFontHeight(int steps)
{
    int height = fontHeight_;
    for (; steps > 0; --steps) {
        // The first height above the present one, so a height outside the table joins it at the
        // next step: 14 goes to 15. At 48 there is none, and further steps are dropped.
        const int* larger = std::upper_bound(std::begin(fontHeights), std::end(fontHeights), height);
        if (larger == std::end(fontHeights))
            break;
        height = *larger;
    }
    for (; steps < 0; ++steps) {
        // Finds the present height or the next above it, and the entry before that is the smaller
        // one: 15 goes to 13, and so does 14. At 9 there is no entry before, and the loop stops.
        const int* notSmaller = std::lower_bound(std::begin(fontHeights), std::end(fontHeights), height);
        if (notSmaller == std::begin(fontHeights))
            break;
        height = notSmaller[-1];
    }
    fontHeight_ = height;
    // Called once after all the steps, so a fast turn of the wheel sets the font a single time.
    ApplyView();
}

// Sets everything from the menu's check marks, wrapColumn_ and fontHeight_, whichever of them
// changed, so it can be called again at any time.
void TForm1::ApplyView()
{
    for (const TViewMark& mark : viewMarks)
        (ExtMemo1->EditMarks()->*mark.mark)()->SetEnabled(Item(mark.item)->Checked());
    ExtMemo1->CaretMarker()->SetEnabled(Item("vCaretLine")->Checked());
    ExtMemo1->WordWrapMarker()->SetEnabled(Item("vWrapMarker")->Checked());
    // The check marks follow the field and not the click, so at most one column is checked, and
    // none when the width is not among those offered.
    for (int column : wrapColumns)
        Item(("vColumn" + std::to_string(column)).c_str())->SetChecked(column == wrapColumn_);
    ExtMemo1->EditArea()->SetLineLength(wrapColumn_);
    const bool wrap = Item("vWordWrap")->Checked();
    // The wrapping and its rectangle are touched only on a real change, as most calls come for
    // some other setting.
    if (wrap != ExtMemo1->WordWrap()) {
        ExtMemo1->SetWordWrap(wrap);
        if (wrap)
            ExtMemo1->UpdateFormatRect();
        else
            // The control's own rectangle again, which follows its size.
            ExtMemo1->Perform(EM_SETRECT, 0, 0);
    }
    // A negative height tells Windows the height of the characters themselves; a positive one
    // would mean the whole cell and give smaller letters.
    ExtMemo1->Font()->SetHeight(-fontHeight_);
}

void TForm1::RefreshRecentMenu()
{
    TMenuItem* file = Item("File1");
    // The line and all the items are taken out first and those needed are added again, so nothing
    // is in the menu twice however often this runs.
    file->Remove(recentLine_.get());
    for (const auto& item : recentItems_)
        file->Remove(item.get());
    const std::vector<TRecentFile>& files = recent_.Files();
    // Without files the line stays out of the menu as well.
    if (files.empty())
        return;
    file->Add(recentLine_.get());
    // The list never grows beyond TRecentFiles::limit, the number of items that FormCreate made,
    // so the index fits both.
    for (std::size_t i = 0; i < files.size(); ++i) {
        // "&" in a name would mark an access key: it is doubled.
        std::wstring name;
        for (wchar_t c : files[i].path)
            name += c == L'&' ? std::wstring(L"&&") : std::wstring(1, c);
        // The number is the access key: "A&B.txt" in second place gives "&2 A&&B.txt".
        recentItems_[i]->SetCaption(L"&" + std::to_wstring(i + 1) + L" " + name);
        file->Add(recentItems_[i].get());
    }
}

void TForm1::RecentFileClick(TObject* sender)
{
    // RefreshRecentMenu gave each item the file of the same index. A sender that is not found
    // gives the index after the last item, which the test below turns away.
    const auto at = std::find_if(recentItems_.begin(), recentItems_.end(),
                                 [sender](const auto& item) { return item.get() == sender; });
    const std::size_t index = static_cast<std::size_t>(at - recentItems_.begin());
    if (index >= recent_.Files().size())
        return;
    // A copy, because Remove below and Add in LoadFile change the list that holds the entry.
    const TRecentFile chosen = recent_.Files()[index];
    if (GetFileAttributesW(chosen.path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        // A file that is gone leaves the list, and the open says why.
        recent_.Remove(chosen.path);
        RefreshRecentMenu();
    }
    // The way stored with the entry decides, without the look at the first bytes that OpenFile
    // takes.
    LoadFile(chosen.path, chosen.binary ? &TForm1::LoadConverted : &TForm1::LoadText);
}

void TForm1::ReadSettings()
{
    TSettings settings;
    settings.Load(SettingsFile);
    // A mark without a stored value is off, whereas the switches below keep what the description
    // gives them.
    for (const TViewMark& mark : viewMarks)
        Item(mark.item)->SetChecked(settings.Boolean(L"View", mark.key, false));
    for (const auto& [item, key] : viewSwitches)
        Item(item)->SetChecked(settings.Boolean(L"View", key, Item(item)->Checked()));
    // Two tests: the range refuses wild numbers, and the table decides. A stored 90 passes the
    // first and fails the second, so the width stays as it was.
    const int column = settings.Integer(L"View", L"WrapColumn", wrapColumn_, 0, 1000);
    if (std::find(std::begin(wrapColumns), std::end(wrapColumns), column) != std::end(wrapColumns))
        wrapColumn_ = column;
    // A height between the ends but not in the table, such as 14, is accepted; StepFontHeight can
    // go on from it.
    fontHeight_ = settings.Integer(L"View", L"FontHeight", fontHeight_, fontHeights[0], std::end(fontHeights)[-1]);
    ApplyView();

    search_ = {settings.String(L"Find", L"Text"), settings.Boolean(L"Find", L"MatchCase", false),
               settings.Boolean(L"Find", L"WholeWord", false)};
    ReplaceDialog1->SetReplaceText(settings.String(L"Find", L"Replace"));
    // Only a stored 0 takes the direction's bit away; otherwise the dialog keeps the options it
    // was designed with.
    if (!settings.Boolean(L"Find", L"Down", true))
        FindDialog1->SetOptions(FindDialog1->Options() & ~(1u << frDown));

    recent_.Read(settings);
    RefreshRecentMenu();

    ReadWindowPlace(settings, L"Window", *this, leastWindowWidth, leastWindowHeight);
    ReadWindowPlace(settings, L"Preview", *preview_, leastWindowWidth, leastWindowHeight);
}

void TForm1::WriteSettings() const
{
    // Starts empty instead of loading the old file, and Save replaces the file whole. A setting
    // that is read in ReadSettings but not written here would thus be lost at the next close.
    TSettings settings;
    for (const TViewMark& mark : viewMarks)
        settings.SetBoolean(L"View", mark.key, Item(mark.item)->Checked());
    for (const auto& [item, key] : viewSwitches)
        settings.SetBoolean(L"View", key, Item(item)->Checked());
    settings.SetInteger(L"View", L"WrapColumn", wrapColumn_);
    settings.SetInteger(L"View", L"FontHeight", fontHeight_);

    settings.SetString(L"Find", L"Text", search_.what);
    settings.SetBoolean(L"Find", L"MatchCase", search_.matchCase);
    settings.SetBoolean(L"Find", L"WholeWord", search_.wholeWord);
    settings.SetString(L"Find", L"Replace", ReplaceDialog1->ReplaceText());
    settings.SetBoolean(L"Find", L"Down", FindDialog1->Has(frDown));

    recent_.Write(settings);

    WriteWindowPlace(settings, L"Window", *this);
    WriteWindowPlace(settings, L"Preview", *preview_);
    // The result is not looked at: settings that cannot be written do not keep the window from
    // closing.
    settings.Save(SettingsFile);
}
