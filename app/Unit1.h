// The main window of Tolvex, built from its form description Unit1.dfm.
#pragma once

#include "Edit.h"
#include "FileDialog.h"
#include "Form.h"
#include "Label.h"
#include "Menus.h"
#include "Panel.h"
#include "StatusBar.h"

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
    platform::TEdit* Edit2 = nullptr;
    platform::TEdit* Edit3 = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TLabel* Label2 = nullptr;
    platform::TStatusBar* StatusBar1 = nullptr;
    platform::TMainMenu* MainMenu1 = nullptr;
    platform::TOpenDialog* OpenDialog1 = nullptr;
    platform::TSaveDialog* SaveDialog1 = nullptr;

    // The file the window works on: its caption, the save dialogs' default.
    std::wstring CurrentFileName;

    void FormCreate(platform::TObject* sender);
    void FormCloseQuery(platform::TObject* sender, bool& canClose);
    void DisplayHint(platform::TObject* sender);
    void Exit1Click(platform::TObject* sender);
    void versionClick(platform::TObject* sender);
};
