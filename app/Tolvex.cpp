// Start-up: the application, its title, the main window from its
// description, and the message loop until the window closes.
#include "ProgramClasses.h"
#include "Unit1.h"

#include "Application.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    platform::TApplication& application = platform::Application();
    try {
        RegisterProgramClasses();
        application.Initialize();
        application.SetTitle(L"Tolvex");
        application.CreateForm<TForm1>();
        application.Run();
    } catch (...) {
        application.HandleException(&application);
        return 1;
    }
    return 0;
}
