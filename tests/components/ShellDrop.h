// Files dropped from the shell, for the tests: a drop handle made as the
// shell makes it, for a real WM_DROPFILES.
#pragma once

#include <shlobj.h>
#include <string>
#include <vector>
#include <windows.h>

namespace shelldrop {

// The DROPFILES header, then the names as wide strings, each ending in a
// zero, and one more zero. The window that receives it frees it (DragFinish).
inline HGLOBAL MakeDrop(const std::vector<std::wstring>& names, POINT point)
{
    std::size_t chars = 1;
    for (const std::wstring& name : names)
        chars += name.size() + 1;
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->pt = point;
    header->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(header + 1);
    for (const std::wstring& name : names) {
        name.copy(text, name.size());
        text += name.size() + 1;
    }
    GlobalUnlock(memory);
    return memory;
}

}  // namespace shelldrop
