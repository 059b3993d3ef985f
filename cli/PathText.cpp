#include "PathText.h"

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

}  // namespace tolvexc
