#include "FormFileWalk.h"

#include "rtl/AsciiCase.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace tolvexc {
namespace fs = std::filesystem;
namespace {

using Text = fs::path::string_type;

enum class EntryKind { Folder, File, Other };

struct Entry {
    Text name;
    EntryKind kind;
};

// Whether the name has the form files' extension, in any case: a dot and
// "dfm" ending a name that does not start with that dot.
bool IsFormFileName(const Text& name)
{
    static constexpr std::string_view FormExtension = ".dfm";
    return name.size() > FormExtension.size() &&
           std::equal(name.end() - FormExtension.size(), name.end(), FormExtension.begin(), [](auto unit, char form) {
               return static_cast<std::uint32_t>(unit) < 0x80 &&
                      rtl::AsciiUpper(static_cast<char>(unit)) == rtl::AsciiUpper(form);
           });
}

#ifdef _WIN32

std::vector<Entry> ListFolder(const Text& folder)
{
    std::vector<Entry> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        EntryKind kind = EntryKind::Other;
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            kind = EntryKind::Folder;
        else if (IsFormFileName(it->path().filename().native()) && it->is_regular_file(ignored))
            kind = EntryKind::File;
        entries.push_back({it->path().filename().native(), kind});
    }
    if (error)
        throw std::system_error(error);
    return entries;
}

#else

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

// What the entry is, asked of the file system only when the folder's listing
// does not tell, or for a link to what may be a form file.
EntryKind KindOf(const Text& folder, const dirent& entry)
{
    const Text name = entry.d_name;
    const auto linkTarget = [&] {
        struct stat status {};
        if (!IsFormFileName(name) || stat((folder + '/' + name).c_str(), &status) != 0)
            return EntryKind::Other;
        return S_ISREG(status.st_mode) ? EntryKind::File : EntryKind::Other;
    };
    switch (entry.d_type) {
    case DT_DIR: return EntryKind::Folder;
    case DT_REG: return IsFormFileName(name) ? EntryKind::File : EntryKind::Other;
    case DT_LNK: return linkTarget();
    case DT_UNKNOWN: break;
    default: return EntryKind::Other;
    }
    struct stat status {};
    if (lstat((folder + '/' + name).c_str(), &status) != 0)
        return EntryKind::Other;
    if (S_ISDIR(status.st_mode))
        return EntryKind::Folder;
    if (S_ISLNK(status.st_mode))
        return linkTarget();
    return S_ISREG(status.st_mode) && IsFormFileName(name) ? EntryKind::File : EntryKind::Other;
}

std::vector<Entry> ListFolder(const Text& folder)
{
    const std::unique_ptr<DIR, FolderCloser> handle(opendir(folder.c_str()));
    if (!handle)
        throw std::system_error(errno, std::generic_category());
    std::vector<Entry> entries;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(handle.get());
        if (!entry)
            break;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            entries.push_back({Text(name), KindOf(folder, *entry)});
    }
    if (errno != 0)
        throw std::system_error(errno, std::generic_category());
    return entries;
}

#endif

// Adds the form files of the folder and of the folders below it, named by
// their paths below the root; folder is the folder's path as the system
// opens it, relative its path below the root (empty for the root).
void Walk(const Text& folder, const Text& relative, std::vector<Text>& files)
{
    std::vector<Entry> entries = ListFolder(folder);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const auto& entry : entries) {
        if (entry.kind == EntryKind::Other)
            continue;
        Text path = relative.empty() ? entry.name : relative + fs::path::preferred_separator + entry.name;
        if (entry.kind == EntryKind::Folder)
            Walk(folder + fs::path::preferred_separator + entry.name, path, files);
        else
            files.push_back(std::move(path));
    }
}

}  // namespace

std::vector<Text> FormFilesBelow(const fs::path& root)
{
    std::vector<Text> files;
    Walk(root.native(), Text(), files);
    return files;
}

}  // namespace tolvexc
