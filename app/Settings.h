// Tolvex's settings between runs: an INI file of sections and "key=value"
// lines in UTF-8, read at start and written at close. A missing, unreadable
// or damaged file, or a value that does not read as what it should be,
// gives the default; nothing of it ever fails.
#pragma once

#include <filesystem>
#include <map>
#include <string>

class TSettings {
public:
    // The file in the user's application data folder.
    static std::filesystem::path DefaultFile();

    // Whatever of the file reads as settings; nothing when it cannot be read.
    void Load(const std::filesystem::path& file);
    // Replaces the file whole (its folder made when missing); false when it
    // could not be written, which leaves the old file as it was.
    bool Save(const std::filesystem::path& file) const;

    std::wstring String(const std::wstring& section, const std::wstring& key, const std::wstring& fallback = {}) const;
    // An integer in [minimum, maximum], else the fallback.
    int Integer(const std::wstring& section, const std::wstring& key, int fallback, int minimum, int maximum) const;
    bool Boolean(const std::wstring& section, const std::wstring& key, bool fallback) const;

    void SetString(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    void SetInteger(const std::wstring& section, const std::wstring& key, int value);
    void SetBoolean(const std::wstring& section, const std::wstring& key, bool value);
    // Removes a section and its keys.
    void ClearSection(const std::wstring& section);

private:
    const std::wstring* Find(const std::wstring& section, const std::wstring& key) const;

    std::map<std::wstring, std::map<std::wstring, std::wstring>> sections_;
};
