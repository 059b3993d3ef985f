// Saving a file so that it is either left as it was or replaced whole: the
// bytes go into a new file beside it, reach the disk, and are renamed over it.
#pragma once

#include <filesystem>
#include <string_view>

// Fails with "ファイル %s を作成できません" naming path when the new file
// cannot be made or cannot take path's place, and with "ファイル %s を保存
// できません: " and the system's reason when the bytes do not fit; the old
// file is then untouched and the new one removed.
void SaveFileAtomically(const std::filesystem::path& path, std::string_view bytes);
