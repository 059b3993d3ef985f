#include "PathText.h"

#include <algorithm>

namespace tolvexc {

std::filesystem::path PathFromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::string Utf8(const std::filesystem::path::string_type& text)
{
#ifdef _WIN32
    return Utf8(std::filesystem::path(text));
#else
    // The system's paths are bytes, which are shown as they are.
    return text;
#endif
}

namespace {

bool IsSeparator(std::filesystem::path::value_type unit)
{
#ifdef _WIN32
    return unit == L'\\' || unit == L'/';
#else
    return unit == '/';
#endif
}

}  // namespace

// Searched from the end by hand: a search for any of a set of characters
// looks each one up in the set.
std::size_t NameStart(PathView path)
{
    return static_cast<std::size_t>(path.rend() - std::find_if(path.rbegin(), path.rend(), IsSeparator));
}

PathView FolderText(PathView path)
{
    const std::size_t start = NameStart(path);
    return path.substr(0, start == 0 ? 0 : start - 1);
}

}  // namespace tolvexc
