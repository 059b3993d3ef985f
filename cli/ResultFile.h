// Bytes written whole to a file, atomically, or to standard output for "-":
// the target is either untouched or holds all of them. A replaced file keeps
// its permissions.
#pragma once

#include <string>
#include <string_view>

namespace tolvexc {

void WriteResultFile(const std::string& target, std::string_view bytes);

}  // namespace tolvexc
