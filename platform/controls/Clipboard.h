// The plain text on the system clipboard.
#pragma once

#include <string>
#include <windows.h>

namespace platform {

// The clipboard's Unicode text, empty when it holds none or another window
// has it open; owner is the window that opens it.
std::wstring ClipboardText(HWND owner);
// Whether the clipboard holds text (the system gives it out as Unicode text
// in whichever of its text formats it was put).
bool ClipboardHasText();

}  // namespace platform
