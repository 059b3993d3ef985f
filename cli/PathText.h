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

using PathView = std::basic_string_view<std::filesystem::path::value_type>;

// Where the last part of a path's text begins: after its last separator, or
// at its start. Read from the text, as making a path splits it into parts,
// which costs a good part of a small file's conversion.
std::size_t NameStart(PathView path);
// The text of the folder a path names a file in: up to its last separator,
// without it; empty for a name alone.
PathView FolderText(PathView path);

}  // namespace tolvexc
