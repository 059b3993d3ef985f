// The main window of Tolvex, built from its form description Unit1.dfm: the
// editor with the text of a form file, the commands that open, convert, save
// and edit it, and the fields and indicators that tell what was done.
#pragma once

#include "DROPDST/DropDst.h"
#include "Edit.h"
#include "ExtMemo/ExtMemo.h"
#include "FileDialog.h"
#include "FindDialog.h"
#include "Form.h"
#include "FormPreview.h"
#include "Label.h"
#include "Menus.h"
#include "Panel.h"
#include "RecentFiles.h"
#include "StatusBar.h"
#include "TextSearch.h"
#include "WheelZoom.h"
#include "rtl/Stream.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// The text of Unit1.dfm, embedded at build time.
std::string_view Unit1Dfm();

class TForm1 : public platform::TForm {
    PLATFORM_CLASS(TForm1, platform::TForm)
public:
    explicit TForm1(platform::TComponent* owner);

    platform::TPanel* Panel1 = nullptr;
    platform::TPanel* Panel2 = nullptr;
    // The editor. Its class is named here and in Unit1.dfm, nowhere else.
    components::TExtMemo* ExtMemo1 = nullptr;
    platform::TEdit* Edit2 = nullptr;
    platform::TEdit* Edit3 = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TLabel* Label2 = nullptr;
    platform::TStatusBar* StatusBar1 = nullptr;
    platform::TMainMenu* MainMenu1 = nullptr;
    platform::TOpenDialog* OpenDialog1 = nullptr;
    platform::TSaveDialog* SaveDialog1 = nullptr;
    components::TDropDst* DropDst1 = nullptr;
    platform::TFindDialog* FindDialog1 = nullptr;
    platform::TReplaceDialog* ReplaceDialog1 = nullptr;

    // The file the window works on: its caption, the save dialogs' default,
    // what "binary to text" reads again.
    std::wstring CurrentFileName;
    // The editor's first line at the last refresh of the header fields.
    std::wstring FirstLine;

    // Opens a file named on the command line as the open commands do: a
    // binary form file converted to text, any other file as text.
    void OpenFile(const std::wstring& fileName);

    void Button1Click(platform::TObject* sender);
    void Open1Click(platform::TObject* sender);
    void Button5Click(platform::TObject* sender);
    void Save1Click(platform::TObject* sender);
    void Button2Click(platform::TObject* sender);
    void DropDst1FileDrop(platform::TObject* sender, platform::TStrings* files, int x, int y);
    void Clear1Click(platform::TObject* sender);
    void mUndoClick(platform::TObject* sender);
    void mCutClick(platform::TObject* sender);
    void mCopyClick(platform::TObject* sender);
    void mPasteClick(platform::TObject* sender);
    void mSelectAllClick(platform::TObject* sender);
    void versionClick(platform::TObject* sender);
    void Exit1Click(platform::TObject* sender);
    void FormCreate(platform::TObject* sender);
    void FormCloseQuery(platform::TObject* sender, bool& canClose);
    void DisplayHint(platform::TObject* sender);
    void mFindClick(platform::TObject* sender);
    void mFindNextClick(platform::TObject* sender);
    void mFindPreviousClick(platform::TObject* sender);
    void mReplaceClick(platform::TObject* sender);
    void mGoToLineClick(platform::TObject* sender);
    void FindDialog1Find(platform::TObject* sender);
    void ReplaceDialog1Replace(platform::TObject* sender);
    void ExtMemo1SelectionChange(platform::TObject* sender);
    void ExtMemo1Change(platform::TObject* sender);
    void ViewOptionClick(platform::TObject* sender);
    void WrapColumnClick(platform::TObject* sender);
    void vLargerClick(platform::TObject* sender);
    void vSmallerClick(platform::TObject* sender);
    void vNormalSizeClick(platform::TObject* sender);
    void vFormPreviewClick(platform::TObject* sender);
    // A file of the recent list chosen in the File menu.
    void RecentFileClick(platform::TObject* sender);

    // The settings file that the window reads when it is created and writes
    // when it closes; none (the defaults, nothing written) unless the
    // program names one.
    static inline std::filesystem::path SettingsFile;
    const TRecentFiles& RecentFiles() const { return recent_; }
    // The editor's font height in pixels.
    int FontHeight() const { return fontHeight_; }
    TFormPreview& FormPreview() const { return *preview_; }

private:
    // Each replaces the editor's text only once the whole file has been read
    // (and converted); a failure leaves the editor as it was.
    void LoadConverted(rtl::TStream& binaryForm);
    void LoadText(rtl::TStream& file);
    // A binary form file converted, any other file as text.
    void LoadAsItIs(rtl::TStream& file);
    // The named file loaded by load, then shown as loaded.
    void LoadFile(const std::wstring& fileName, void (TForm1::*load)(rtl::TStream&));
    // The file chosen in the open dialog, loaded by load; a cancel changes nothing.
    void OpenChosenFile(void (TForm1::*load)(rtl::TStream&));
    // After an open or a drop: the file's name as the caption, the header
    // fields, "InFile" lit and "SaveFile" off.
    void ShowLoaded(const std::wstring& fileName);
    // The header fields from the editor's first line.
    void RefreshHeaderFields();
    // The header kind field reads "object".
    bool IsObjectHeader() const;
    void LightSaved();
    // A word of the window's in the status bar's first panel, where the
    // hints show too.
    void ShowStatus(const std::wstring& text);
    // The caret's line and column in the status bar's second panel.
    void ShowCaretPlace();
    // The editor's whole text, each line end one CR, as positions count it.
    std::wstring EditorText() const;
    // Shows a find dialog with the last words searched for, or the
    // selection when it is a piece of one line.
    void RunFindDialog(platform::TFindDialog& dialog);
    // The search of a find dialog's words and choices.
    static TSearch SearchOf(const platform::TFindDialog& dialog);
    // Selects the next match of the last search in the direction; says in
    // the status bar when there is none, or the search went round.
    bool FindNext(bool down);
    void ReplaceAll(const TSearch& search, const std::wstring& replacement);

    platform::TMenuItem* Item(const char* name) const;
    // The editor's marks, markers, wrapping and font as the View menu's
    // items and the window's choices say.
    void ApplyView();
    // The font the next size up (steps > 0) or down.
    void StepFontHeight(int steps);
    // The recent files at the end of the File menu, numbered.
    void RefreshRecentMenu();
    void ReadSettings();
    void WriteSettings() const;

    // The line end that Save Text writes: the one of the text file loaded
    // last, so that a file saved unedited comes back as it was.
    std::wstring lineEnd_ = L"\r\n";
    // What Find next and Find previous look for.
    TSearch search_;
    // The last file loaded was converted from a binary form.
    bool loadedBinary_ = false;
    TRecentFiles recent_;
    // The File menu's items that show the recent files, and the line above
    // them; they belong to the window, not to its description.
    std::vector<std::unique_ptr<platform::TMenuItem>> recentItems_;
    std::unique_ptr<platform::TMenuItem> recentLine_;
    std::unique_ptr<TWheelZoom> wheelZoom_;
    std::unique_ptr<TFormPreview> preview_;
    int wrapColumn_ = 80;
    int fontHeight_ = 15;
    int designedFontHeight_ = 15;
    // Whether the text is UTF-8 after a byte-order mark: a text file that was
    // one, or the text of a binary form file of the newer designers. Save
    // Text writes it so, and Save text to binary converts it as such.
    bool utf8_ = false;
};
