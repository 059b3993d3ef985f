// The form files below a folder, found by walking it.
#pragma once

#include <filesystem>
#include <vector>

namespace tolvexc {

// The paths below root of every regular file named *.dfm (in any case), as
// the system spells them, their names joined by its separator, in a stable
// order: folder by folder, each folder's entries sorted by name, so that the
// paths come sorted as paths compare, one part after the other. Folders
// reached through a link are not entered; files reached through one are
// taken. Fails with std::system_error when a folder cannot be read.
std::vector<std::filesystem::path::string_type> FormFilesBelow(const std::filesystem::path& root);

}  // namespace tolvexc
