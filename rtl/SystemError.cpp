#include "SystemError.h"

#ifdef _WIN32
#include <memory>
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <locale.h>
#endif

namespace rtl {

#ifdef _WIN32

std::error_code LastSystemError()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}

// The runtime's own text of a Windows error comes in the ANSI code page;
// the system gives it as UTF-16 in the user's language.
std::string SystemErrorText(std::error_code code)
{
    if (code.category() != std::system_category())
        return code.message();
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code.value()), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(buffer, &LocalFree);
    if (length == 0)
        return "error " + std::to_string(code.value());
    const int size = WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), text.data(), size, nullptr, nullptr);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

#else

std::error_code LastSystemError()
{
    return {errno, std::generic_category()};
}

// The messages of the user's locale (LC_ALL, LC_MESSAGES, LANG), as UTF-8
// whatever its character set; null where the system lacks it.
locale_t MessagesLocale()
{
    static const locale_t messages = [] {
        const locale_t user = newlocale(LC_MESSAGES_MASK, "", nullptr);
        if (user == nullptr)
            return user;
        const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", user);
        if (utf8 == nullptr)
            freelocale(user);
        return utf8;
    }();
    return messages;
}

std::string SystemErrorText(std::error_code code)
{
    const locale_t messages = MessagesLocale();
    // Natively the system's codes are those of errno too.
    const bool errnoCode = code.category() == std::generic_category() || code.category() == std::system_category();
    if (!errnoCode || messages == nullptr)
        return code.message();
    return strerror_l(code.value(), messages);
}

#endif

}  // namespace rtl
