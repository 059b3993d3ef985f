// File names as UTF-8 text: how they arrive on the command line and how they
// are shown in messages, on every platform.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tolvexc {

std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8(const std::filesystem::path& path);
// A path as the system spells it, without making the path.
std::string Utf8(const std::filesystem::path::string_type& text);

}  // namespace tolvexc
