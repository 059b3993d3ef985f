// Commands of the Unix system under Wine, for faults that a Windows program
// cannot make: a small file system mounted over a folder, full or read-only.
// Wine starts a Unix program without a process handle to wait on, so the
// command leaves its exit status in a file that the test waits for.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <windows.h>

namespace unixshell {

// The Unix path of a Windows path, as Wine maps it; empty when not under Wine.
inline std::string UnixPath(const std::filesystem::path& path)
{
    using Convert = char*(CDECL*)(const WCHAR*);
    const auto convert = reinterpret_cast<Convert>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    char* unixPath = convert != nullptr ? convert(path.c_str()) : nullptr;
    if (unixPath == nullptr)
        return "";
    std::string text = unixPath;
    HeapFree(GetProcessHeap(), 0, unixPath);
    return text;
}

// A Unix path quoted for the shell.
inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the command line in /bin/sh and gives its exit status; -1 when it
// could not be started or did not end within half a minute.
inline int Run(const std::string& command)
{
    static int counter = 0;
    const std::filesystem::path status = std::filesystem::temp_directory_path() /
                                         ("unix-status-" + std::to_string(GetCurrentProcessId()) + "-" +
                                          std::to_string(++counter));
    const std::string statusPath = UnixPath(status);
    if (statusPath.empty())
        return -1;
    // Written under another name and renamed, so that it is never read half made.
    const std::string script = "(" + command + ") >/dev/null 2>&1; echo $? > " + Quoted(statusPath + ".part") +
                               "; mv " + Quoted(statusPath + ".part") + " " + Quoted(statusPath);
    // Wine splits the command line as Windows does, and hands the Unix
    // program its arguments in UTF-8; the script holds no double quote.
    const std::string line = "/bin/sh -c \"" + script + "\"";
    std::wstring commandLine(line.size() + 1, L'\0');
    commandLine.resize(static_cast<std::size_t>(MultiByteToWideChar(
        CP_UTF8, 0, line.data(), static_cast<int>(line.size()), commandLine.data(), static_cast<int>(line.size()))));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    if (process.hProcess != nullptr) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    for (int i = 0; i < 300; ++i) {
        if (std::ifstream file(status); file) {
            int code = -1;
            file >> code;
            file.close();
            std::filesystem::remove(status);
            return code;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
}

inline bool RunsAsRoot() { return Run("test $(id -u) -eq 0") == 0; }

// A small file system (tmpfs) of its own mounted over a folder, which only
// root may mount; unmounted, with all it holds, at the end.
class TSmallFileSystem {
public:
    TSmallFileSystem(const std::filesystem::path& folder, std::size_t bytes) : folder_(UnixPath(folder))
    {
        std::filesystem::create_directories(folder);
        mounted_ = Run("mount -t tmpfs -o size=" + std::to_string(bytes) + " tolvex-test " + Quoted(folder_)) == 0;
    }
    ~TSmallFileSystem()
    {
        if (mounted_)
            Run("umount -l " + Quoted(folder_));
    }
    TSmallFileSystem(const TSmallFileSystem&) = delete;
    TSmallFileSystem& operator=(const TSmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    // A file of zeros that takes every byte still free.
    void Fill(const std::string& name) const { Run("dd if=/dev/zero of=" + Quoted(folder_ + "/" + name) + " bs=4096"); }
    bool MakeReadOnly() const { return Run("mount -o remount,ro " + Quoted(folder_)) == 0; }

private:
    std::string folder_;
    bool mounted_ = false;
};

// A folder nobody may write into: read-only permissions, or for root (whom
// permissions do not stop) a small file system mounted read-only. The files
// go in before Close; the folder is writable again at the end.
class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder)
    {
        if (RunsAsRoot())
            mounted_.emplace(folder_, 1 << 20);
        else
            std::filesystem::create_directories(folder_);
    }
    ~TReadOnlyFolder()
    {
        if (!mounted_)
            Run("chmod u+w " + Quoted(UnixPath(folder_)));
    }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

    bool Close() const
    {
        return mounted_ ? mounted_->Mounted() && mounted_->MakeReadOnly()
                        : Run("chmod a-w " + Quoted(UnixPath(folder_))) == 0;
    }

private:
    std::filesystem::path folder_;
    std::optional<TSmallFileSystem> mounted_;
};

}  // namespace unixshell
