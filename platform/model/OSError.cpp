#include "OSError.h"

#include "Text.h"
#include "rtl/Exception.h"

#include <memory>
#include <string>
#include <windows.h>

namespace platform {

void RaiseLastOSError(std::string_view what, std::wstring_view subject)
{
    const DWORD code = GetLastError();
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(buffer, &LocalFree);
    // Some failures set no error code (a window that refuses to be created);
    // the system's text for 0 would say that all went well.
    std::wstring text = code == 0     ? L"the system gave no reason"
                        : length != 0 ? std::wstring(buffer, length)
                                      : L"error " + std::to_wstring(code);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    std::string message(what);
    if (!subject.empty())
        message += " " + WideToUtf8(subject);
    throw rtl::Exception(message + ": " + WideToUtf8(text));
}

}  // namespace platform
