#include "Unit1.h"

#include "TolvexVersion.h"

#include "formconv/FormConversion.h"
#include "platform/Application.h"
#include "platform/Publisher.h"
#include "rtl/MemoryStream.h"

using namespace platform;

const TClassInfo& TForm1::StaticClass()
{
    static const TClassInfo info = [] {
        TClassInfo info("TForm1", &TForm::StaticClass());
        TPublisher<TForm1>(info)
            .Field("Panel1", &TForm1::Panel1)
            .Field("Panel2", &TForm1::Panel2)
            .Field("Edit2", &TForm1::Edit2)
            .Field("Edit3", &TForm1::Edit3)
            .Field("Label1", &TForm1::Label1)
            .Field("Label2", &TForm1::Label2)
            .Field("StatusBar1", &TForm1::StatusBar1)
            .Field("MainMenu1", &TForm1::MainMenu1)
            .Field("OpenDialog1", &TForm1::OpenDialog1)
            .Field("SaveDialog1", &TForm1::SaveDialog1)
            .Handler("FormCreate", &TForm1::FormCreate)
            .Handler("FormCloseQuery", &TForm1::FormCloseQuery)
            .Handler("DisplayHint", &TForm1::DisplayHint)
            .Handler("Exit1Click", &TForm1::Exit1Click)
            .Handler("versionClick", &TForm1::versionClick);
        return info;
    }();
    return info;
}

const TClassInfo& TForm1::Class() const { return StaticClass(); }

TForm1::TForm1(TComponent* owner) : TForm(owner)
{
    rtl::TMemoryStream text(Unit1Dfm());
    rtl::TMemoryStream binary;
    formconv::TextFormToBinary(text, binary);
    binary.SetPosition(0);
    InitFromDescription(binary);
}

void TForm1::FormCreate(TObject*)
{
    CurrentFileName.clear();
    Application().OnHint = [this](TObject* sender) { DisplayHint(sender); };
}

void TForm1::FormCloseQuery(TObject*, bool& canClose)
{
    CurrentFileName.clear();
    canClose = true;
}

void TForm1::DisplayHint(TObject*) { StatusBar1->SetSimpleText(Application().Hint()); }

void TForm1::Exit1Click(TObject*) { Close(); }

void TForm1::versionClick(TObject*)
{
    Application().MessageBox(L"Tolvex ver " TOLVEX_VERSION_SHORT "\r\n"
                             L"Binary and text form files, both ways.\r\n"
                             L"Made by the Tolvex developers.",
                             L"バージョン情報", MB_OK);
}
