#include "AtomicSave.h"

#include "Text.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/Format.h"
#include "rtl/Raise.h"
#include "rtl/StringTable.h"
#include "rtl/SystemError.h"
#include "rtl/TemporaryName.h"

#include <string>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void RaiseCreateError(const fs::path& path)
{
    throw rtl::EFCreateError(rtl::Format(rtl::LoadStr(rtl::SFCreateError), {platform::WideToUtf8(path.wstring())}));
}

// The new file in the old one's folder (a rename across drives would be a
// copy): "~Form1.dfm.1234.tmp", the process id keeping two programs apart,
// a long name cut to fit.
fs::path TemporaryNameFor(const fs::path& path)
{
    const std::wstring name = path.filename().wstring();
    const std::wstring suffix = L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    return path.parent_path() / rtl::TemporaryName<wchar_t>(name, L'~', suffix);
}

// Removes the file, when it is still there, as it goes out of scope.
class TTemporaryFile {
public:
    explicit TTemporaryFile(fs::path path) : path_(std::move(path)) {}
    ~TTemporaryFile() { DeleteFileW(path_.c_str()); }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

void SaveFileAtomically(const fs::path& path, std::string_view bytes)
{
    const TTemporaryFile temporary(TemporaryNameFor(path));
    try {
        rtl::TFileStream file(temporary.Path(), rtl::FileMode::Create);
        file.WriteBuffer(bytes.data(), bytes.size());
        file.Flush();
    } catch (const rtl::EFCreateError&) {
        RaiseCreateError(path);
    } catch (const rtl::EWriteError& e) {
        // A full disk: the file and the system's reason, not the stream's words.
        rtl::Raise<rtl::EWriteError>(rtl::SFileNotSaved, platform::WideToUtf8(path.wstring()),
                                     e.Reason() ? rtl::SystemErrorText(e.Reason()) : e.Message());
    }
    if (!MoveFileExW(temporary.Path().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        RaiseCreateError(path);
}
