/*
 * Keeps the recent files in order and carries them to and from numbered settings keys. Read passes
 * the stored entries through Add, so a list edited by hand gets the same limit and loses the same
 * duplicates as a live one.
 */
#include "RecentFiles.h"

#include <algorithm>
#include <windows.h>

namespace {

const std::wstring section = L"Recent";

bool SameFile(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace

void TRecentFiles::Add(const std::wstring& path, bool binary)
{
    Remove(path);
    files_.insert(files_.begin(), {path, binary});
    if (files_.size() > limit)
        files_.resize(limit);
}

void TRecentFiles::Remove(const std::wstring& path)
{
    std::erase_if(files_, [&](const TRecentFile& file) { return SameFile(file.path, path); });
}

void TRecentFiles::Read(const TSettings& settings)
{
    files_.clear();
    // Add puts each entry in front, so the oldest goes in first and File1 last. Missing numbers
    // are skipped.
    for (std::size_t n = limit; n >= 1; --n) {
        const std::wstring path = settings.String(section, L"File" + std::to_wstring(n));
        if (!path.empty())
            Add(path, settings.String(section, L"Kind" + std::to_wstring(n)) == L"binary");
    }
}

void TRecentFiles::Write(TSettings& settings) const
{
    // A list that has become shorter must leave no old keys behind.
    settings.ClearSection(section);
    for (std::size_t n = 1; n <= files_.size(); ++n) {
        settings.SetString(section, L"File" + std::to_wstring(n), files_[n - 1].path);
        settings.SetString(section, L"Kind" + std::to_wstring(n), files_[n - 1].binary ? L"binary" : L"text");
    }
}
