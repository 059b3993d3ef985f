// The main window of Tolvex, built from its form description Unit1.dfm: the
// editor with the text of a form file, the commands that open, convert, save
// and edit it, and the fields and indicators that tell what was done.
#pragma once

#include "DROPDST/DropDst.h"
#include "Edit.h"
#include "ExtMemo/ExtMemo.h"
#include "FileDialog.h"
#include "Form.h"
#include "Label.h"
#include "Menus.h"
#include "Panel.h"
#include "StatusBar.h"
#include "rtl/Stream.h"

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
    // The header fields from the editor's first line, and Edit3's colour.
    void RefreshHeaderFields();
    void LightSaved();

    // The line end that Save Text writes: the one of the text file loaded
    // last, so that a file saved unedited comes back as it was.
    std::wstring lineEnd_ = L"\r\n";
    // Whether the text is UTF-8 after a byte-order mark: a text file that was
    // one, or the text of a binary form file of the newer designers. Save
    // Text writes it so, and Save text to binary converts it as such.
    bool utf8_ = false;
};
