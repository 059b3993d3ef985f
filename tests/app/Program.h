// Tolvex.exe run as a program of its own, beside the test: started with
// arguments, its windows found and read through their messages, closed at
// the end; and the settings file of the user, kept aside while it runs.
#pragma once

#include "app/Settings.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace program {

inline std::filesystem::path TolvexExe()
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return (std::filesystem::path(self).parent_path() / TOLVEX_EXE_FROM_TESTS).lexically_normal();
}

inline std::wstring ClassOf(HWND window)
{
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return name;
}

// The program, started with the arguments, and closed with its window at the end.
class TProgram {
public:
    explicit TProgram(const std::wstring& arguments)
    {
        std::wstring commandLine = L"\"" + TolvexExe().wstring() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process_))
            process_ = {};
    }
    ~TProgram()
    {
        if (process_.hProcess == nullptr)
            return;
        TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    bool Started() const { return process_.hProcess != nullptr; }

    // Its visible top-level window of the class, once it has one (within a minute).
    HWND WaitForWindow(const std::wstring& windowClass) const
    {
        for (int i = 0; i < 600; ++i) {
            if (HWND window = Find(windowClass); window != nullptr)
                return window;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return nullptr;
    }

    // The exit code once it has ended (within half a minute), or nothing.
    std::optional<DWORD> WaitForExit() const
    {
        DWORD code = 0;
        if (WaitForSingleObject(process_.hProcess, 30'000) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(process_.hProcess, &code))
            return std::nullopt;
        return code;
    }

    // Its visible top-level window of the class now, or nullptr.
    HWND Find(const std::wstring& windowClass) const
    {
        TSearch search{process_.dwProcessId, windowClass};
        EnumWindows(&Found, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

private:
    struct TSearch {
        DWORD processId;
        const std::wstring& windowClass;
        HWND found = nullptr;
    };

    static BOOL CALLBACK Found(HWND window, LPARAM data)
    {
        auto& s = *reinterpret_cast<TSearch*>(data);
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        if (processId == s.processId && IsWindowVisible(window) && ClassOf(window) == s.windowClass) {
            s.found = window;
            return FALSE;
        }
        return TRUE;
    }

    PROCESS_INFORMATION process_{};
};

// A window's text, asked of the window itself (GetWindowText gives only the
// caption that another program's window was created with).
inline std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// The texts of the child windows of a class, in their order.
inline std::vector<std::wstring> ChildTexts(HWND parent, const std::wstring& windowClass)
{
    struct TSearch {
        const std::wstring& windowClass;
        std::vector<std::wstring> texts;
    } search{windowClass, {}};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) {
            auto& s = *reinterpret_cast<TSearch*>(data);
            if (ClassOf(window) == s.windowClass)
                s.texts.push_back(TextOf(window));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.texts;
}

// The settings file of the program run on its own, kept aside while a test
// runs the program and put back afterwards.
class TUsersSettings {
public:
    TUsersSettings() : file_(TSettings::DefaultFile())
    {
        if (std::filesystem::exists(file_))
            std::filesystem::rename(file_, Aside());
    }
    ~TUsersSettings()
    {
        std::filesystem::remove(file_);
        if (std::filesystem::exists(Aside()))
            std::filesystem::rename(Aside(), file_);
    }
    TUsersSettings(const TUsersSettings&) = delete;
    TUsersSettings& operator=(const TUsersSettings&) = delete;

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path Aside() const { return std::filesystem::path(file_).concat(L".aside"); }

    std::filesystem::path file_;
};

}  // namespace program
