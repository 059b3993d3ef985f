// The files opened last, the latest first, each with the way it was opened
// (a binary form file converted to text, or a file as text), at most eight.
#pragma once

#include "Settings.h"

#include <string>
#include <vector>

struct TRecentFile {
    std::wstring path;
    bool binary;
};

class TRecentFiles {
public:
    static constexpr std::size_t limit = 8;

    const std::vector<TRecentFile>& Files() const { return files_; }
    // The file goes first, taken from where it stood (names compared without
    // regard to case, as the file system does); the oldest beyond the limit go.
    void Add(const std::wstring& path, bool binary);
    void Remove(const std::wstring& path);

    void Read(const TSettings& settings);
    void Write(TSettings& settings) const;

private:
    std::vector<TRecentFile> files_;
};
