/*
 * Hands the class information of the form, the controls, the main menu and the dialogs to
 * RegisterComponentClass, one class at a time.
 */
#include "StandardClasses.h"

#include "Edit.h"
#include "FileDialog.h"
#include "FindDialog.h"
#include "Form.h"
#include "Label.h"
#include "Menus.h"
#include "Panel.h"
#include "RichEdit.h"
#include "SpeedButton.h"
#include "StatusBar.h"

namespace platform {

void RegisterStandardClasses()
{
    // A new class needs its StaticClass in this list; TMenu is not in it, only TMainMenu.
    for (const TClassInfo* info :
         {&TForm::StaticClass(), &TPanel::StaticClass(), &TLabel::StaticClass(), &TEdit::StaticClass(),
          &TRichEdit::StaticClass(), &TStatusBar::StaticClass(), &TMainMenu::StaticClass(), &TMenuItem::StaticClass(),
          &TOpenDialog::StaticClass(), &TSaveDialog::StaticClass(), &TFindDialog::StaticClass(),
          &TReplaceDialog::StaticClass(), &TSpeedButton::StaticClass()})
        RegisterComponentClass(*info);
}

}  // namespace platform
