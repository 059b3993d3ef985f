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
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
}

std::vector<std::string> Console::Arguments(int, char**)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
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

void Console::WriteError(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace tolvexc
