// Lists of strings: TStrings is the interface (a control's lines may keep
// their strings elsewhere), TStringList keeps them in memory. Both read and
// write text files of the ANSI code page byte for byte (AnsiText.h).
#pragma once

#include "Persistent.h"
#include "rtl/Stream.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TStrings : public TPersistent {
    PLATFORM_CLASS(TStrings, TPersistent)
public:
    virtual int Count() const = 0;
    virtual std::wstring Get(int index) const = 0;
    virtual void Insert(int index, const std::wstring& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    std::wstring operator[](int index) const { return Get(index); }
    void Add(const std::wstring& text) { Insert(Count(), text); }
    // The first line equal to text, ignoring case as file names do; -1 when none is.
    int IndexOf(std::wstring_view text) const;
    std::vector<std::wstring> ToVector() const;
    virtual void Assign(const std::vector<std::wstring>& lines);

    // Override these functions as required.
    // The lines, each followed by CR LF.
    virtual std::wstring Text() const;
    // Replaces the lines with those of text (see SplitLines).
    virtual void SetText(std::wstring_view text);

    // Not intended to be overridden.
    // The rest of the stream, or the whole file, as text of the ANSI code page.
    void LoadFromStream(rtl::TStream& stream);
    void LoadFromFile(const std::filesystem::path& path);
    // Text in the ANSI code page. A character that the code page cannot hold
    // fails with rtl::EConvertError before anything is written (no file is created).
    void SaveToStream(rtl::TStream& stream) const;
    void SaveToFile(const std::filesystem::path& path) const;

protected:
    bool CopyStep(const TPersistent& source) override;
};

class TStringList : public TStrings {
    PLATFORM_CLASS(TStringList, TStrings)
public:
    int Count() const override { return static_cast<int>(items_.size()); }
    std::wstring Get(int index) const override;
    void Insert(int index, const std::wstring& text) override;
    void Delete(int index) override;
    void Clear() override { items_.clear(); }

private:
    std::vector<std::wstring> items_;
};

// The lines of text: a line ends at CR LF, LF or CR, and a line end at the
// very end of the text starts no further line ("" has no lines, "a\r\n" one).
std::vector<std::wstring_view> SplitLines(std::wstring_view text);
// text with each of its line ends written as lineEnd.
std::wstring WithLineEnds(std::wstring_view text, std::wstring_view lineEnd);

}  // namespace platform
