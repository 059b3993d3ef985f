/*
 * Turns INI text into a map of sections, each a map of keys, and back. Load replaces the whole map
 * and Save writes it out sorted by name, so comments and lines that are no settings do not survive
 * a round trip. Values are held as strings: Integer reads a number out of one at each call, and
 * Boolean is an Integer of 0 or 1.
 */
#include "Settings.h"

#include "AtomicSave.h"

#include "Text.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <shlobj.h>
#include <sstream>
#include <string_view>
#include <system_error>

namespace {

// A settings file larger than this is no settings file of ours.
constexpr std::uintmax_t largestFile = 1 << 20;

std::wstring_view Trimmed(std::wstring_view text)
{
    // The view returned points into the caller's string and must not outlive it.
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

// Keys and values stay on their line: line ends in a value become blanks.
std::wstring OneLine(std::wstring value)
{
    // CR LF becomes two blanks. Left as it was, the rest of the value would be read back as a line
    // of its own, perhaps as another key.
    for (wchar_t& c : value)
        if (c == L'\r' || c == L'\n')
            c = L' ';
    return value;
}

}  // namespace

std::filesystem::path TSettings::DefaultFile()
{
    wchar_t folder[MAX_PATH] = {};
    // The empty path means that there is no settings file: Load then leaves the map empty and Save
    // returns false.
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return {};
    return std::filesystem::path(folder) / L"Tolvex" / L"Tolvex.ini";
}

void TSettings::Load(const std::filesystem::path& file)
{
    sections_.clear();
    std::error_code error;
    // A failed file_size returns the largest number there is, so a missing file already stops at
    // the size test.
    if (file.empty() || std::filesystem::file_size(file, error) > largestFile || error)
        return;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::wistringstream lines(platform::Utf8ToWide(bytes));
    std::wstring section;
    for (std::wstring line; std::getline(lines, line);) {
        // Save ends lines with CR LF and getline stops at the LF, so the CR is still there to be
        // cut.
        const std::wstring_view raw =
            line.ends_with(L'\r') ? std::wstring_view(line).substr(0, line.size() - 1) : std::wstring_view(line);
        const std::wstring_view text = Trimmed(raw);
        // A line "[]" gives an empty section name, and the keys below it are then skipped.
        if (text.starts_with(L'[') && text.ends_with(L']')) {
            section = Trimmed(text.substr(1, text.size() - 2));
            continue;
        }
        // A value is kept as written, its blanks included.
        const std::size_t equals = raw.find(L'=');
        if (equals == std::wstring_view::npos || section.empty())
            continue;
        // Only the first "=" divides: "a=b=c" is key "a" with value "b=c". A key that comes twice
        // keeps its last value.
        sections_[section][std::wstring(Trimmed(raw.substr(0, equals)))] = raw.substr(equals + 1);
    }
}

bool TSettings::Save(const std::filesystem::path& file) const
{
    if (file.empty())
        return false;
    std::wstring text;
    for (const auto& [section, keys] : sections_) {
        text += L"[" + section + L"]\r\n";
        for (const auto& [key, value] : keys)
            text += key + L"=" + value + L"\r\n";
        text += L"\r\n";
    }
    try {
        std::filesystem::create_directories(file.parent_path());
        SaveFileAtomically(file, platform::WideToUtf8(text));
        return true;
    } catch (...) {
        return false;
    }
}

// Null means that the key is missing, which is not the same as an empty value: String returns an
// empty value as it is, without the fallback. The pointer leads into the map and ends with its
// entry.
const std::wstring* TSettings::Find(const std::wstring& section, const std::wstring& key) const
{
    const auto keys = sections_.find(section);
    if (keys == sections_.end())
        return nullptr;
    const auto value = keys->second.find(key);
    return value == keys->second.end() ? nullptr : &value->second;
}

std::wstring TSettings::String(const std::wstring& section, const std::wstring& key, const std::wstring& fallback) const
{
    const std::wstring* value = Find(section, key);
    return value != nullptr ? *value : fallback;
}

int TSettings::Integer(const std::wstring& section, const std::wstring& key, int fallback, int minimum,
                       int maximum) const
{
    const std::wstring* value = Find(section, key);
    if (value == nullptr)
        return fallback;
    const std::string digits = platform::WideToUtf8(*value);
    int number = 0;
    // The whole value must be the number: "80" reads as 80, while "80px", "80 " and " 80" give the
    // fallback.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || number < minimum || number > maximum)
        return fallback;
    return number;
}

bool TSettings::Boolean(const std::wstring& section, const std::wstring& key, bool fallback) const
{
    // A stored 2 is out of the range and "true" is no number, so both give the fallback.
    return Integer(section, key, fallback ? 1 : 0, 0, 1) != 0;
}

void TSettings::SetString(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    sections_[section][key] = OneLine(value);
}

void TSettings::SetInteger(const std::wstring& section, const std::wstring& key, int value)
{
    SetString(section, key, std::to_wstring(value));
}

void TSettings::SetBoolean(const std::wstring& section, const std::wstring& key, bool value)
{
    SetInteger(section, key, value ? 1 : 0);
}

void TSettings::ClearSection(const std::wstring& section) { sections_.erase(section); }
