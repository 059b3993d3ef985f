/*
 * Implements the terminal layer once with Win32 and C runtime calls and once with POSIX calls,
 * chosen at compile time. The two halves share no state. Prepare changes settings of the whole
 * process, so it belongs before the first byte passes through a standard stream.
 */
#include "Console.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace tolvexc {

#ifdef _WIN32

void Console::Prepare()
{
    // In text mode the runtime would turn each LF written into CR LF and alter CR LF pairs on
    // reading, which would corrupt binary forms.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

std::vector<std::string> Console::Arguments(int, char**)
{
    int count = 0;
    // The arguments handed to main can lose characters outside the ANSI code page, so the wide
    // command line is split afresh.
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        // A length of -1 makes the size count the terminating null: "abc" gives 4, and the string
        // holds 3. A failed conversion gives 0 and an empty argument.
        std::string text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), size, nullptr, nullptr);
        arguments.push_back(std::move(text));
    }
    LocalFree(wide);
    return arguments;
}

bool Console::ErrorIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}

#else

void Console::Prepare()
{
    std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> Console::Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

bool Console::ErrorIsTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}

#endif

#ifdef _WIN32

// A console shows UTF-16 whatever its code page; a file or a pipe gets the
// UTF-8 bytes.
void Console::WriteError(std::string_view text)
{
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    // This call fails for a handle that is not a console, which is how redirection is noticed.
    if (!GetConsoleMode(handle, &mode)) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
        return;
    }
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

#else

void Console::WriteError(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

#endif

}  // namespace tolvexc
