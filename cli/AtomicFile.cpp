#include "AtomicFile.h"

#include "OutputFolder.h"
#include "PathText.h"

#include "rtl/Raise.h"
#include "rtl/SystemError.h"
#include "rtl/TemporaryName.h"

#include <atomic>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#include <unistd.h>
#endif

namespace tolvexc {
namespace fs = std::filesystem;
namespace {

unsigned long ProcessId()
{
#ifdef _WIN32
    static const unsigned long id = GetCurrentProcessId();
#else
    static const unsigned long id = static_cast<unsigned long>(getpid());
#endif
    return id;
}

// ".Form1.dfm.tolvexc-PID-N.tmp" beside the target, a long name cut to fit:
// unique within the process by the counter, and between processes by the
// process id. Made from the target's text, as making paths from their parts
// cost more than converting a small form.
fs::path TemporaryNameFor(const fs::path& target)
{
    static std::atomic<unsigned long> counter{0};
    const std::string suffix = ".tolvexc-" + std::to_string(ProcessId()) + "-" + std::to_string(++counter) + ".tmp";
    const fs::path::string_type& text = target.native();
    const std::size_t nameStart = NameStart(text);
    fs::path::string_type temporary = text.substr(0, nameStart);
    temporary += rtl::TemporaryName(PathView(text).substr(nameStart), fs::path::value_type{'.'},
                                    PathView(fs::path::string_type(suffix.begin(), suffix.end())));
    return fs::path(std::move(temporary));
}

bool Replace(const fs::path& from, const fs::path& to)
{
#ifdef _WIN32
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

AtomicFile::AtomicFile(const fs::path& target, bool durable, std::optional<fs::perms> permissions,
                       std::span<char> block, std::span<char> spare)
    : target_(target), temporary_(TemporaryNameFor(target)), durable_(durable), permissions_(permissions)
{
    if (const PathView folder = FolderText(target.native()); !permissions && !folder.empty())
        EnsureFolder(folder);
    try {
        file_ = std::make_unique<rtl::TFileStream>(temporary_, rtl::FileMode::Create);
    } catch (const rtl::EFCreateError& e) {
        // The temporary name is the program's own; the user named the target.
        rtl::RaiseSystem<rtl::EFCreateError>(e.Reason(), rtl::SFCreateError, Utf8(target_));
    }
    behind_ = std::make_unique<TWriteBehind>(*file_, spare);
    writer_ = std::make_unique<rtl::TBufferedWriter>(*behind_, block);
}

AtomicFile::~AtomicFile()
{
    writer_.reset();
    behind_.reset();
    file_.reset();
    if (!committed_) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }
}

void AtomicFile::Commit()
{
    writer_->Flush();
    behind_->Finish();
    if (durable_)
        file_->Flush();
    writer_.reset();
    behind_.reset();
    file_.reset();
    if (permissions_)
        fs::permissions(temporary_, *permissions_);
    if (!Replace(temporary_, target_))
        rtl::RaiseSystem<rtl::EFCreateError>(rtl::LastSystemError(), rtl::SFCreateError, Utf8(target_));
    committed_ = true;
}

}  // namespace tolvexc
