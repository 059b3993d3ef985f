// Start-up: the application, its title, the main window from its
// description, the file named on the command line, and the message loop
// until the window closes.
#include "ProgramClasses.h"
#include "Unit1.h"

#include "Application.h"

#include <memory>
#include <shellapi.h>
#include <windows.h>

namespace {

// The first argument after the program's name, whole and in UTF-16 (any
// file name works); empty when there is none.
std::wstring FirstArgument()
{
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> arguments(CommandLineToArgvW(GetCommandLineW(), &count),
                                                                   &LocalFree);
    return arguments != nullptr && count > 1 ? arguments.get()[1] : L"";
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    platform::TApplication& application = platform::Application();
    try {
        RegisterProgramClasses();
        application.Initialize();
        application.SetTitle(L"Tolvex");
        TForm1::SettingsFile = TSettings::DefaultFile();
        TForm1* form = application.CreateForm<TForm1>();
        if (const std::wstring fileName = FirstArgument(); !fileName.empty()) {
            // The window first, so that a failure's message has its owner
            // and the user sees where the text will be.
            form->Show();
            application.ProcessMessages();
            // A window closed as soon as it showed wants no file any more.
            if (!application.Terminated()) {
                try {
                    form->OpenFile(fileName);
                } catch (...) {
                    application.HandleException(form);
                }
            }
        }
        application.Run();
    } catch (...) {
        application.HandleException(&application);
        return 1;
    }
    return 0;
}
