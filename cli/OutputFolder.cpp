/*
 * Creates result folders, remembering one path per thread so that repeated requests for it skip
 * the file system.
 */
#include "OutputFolder.h"

#include <filesystem>

namespace tolvexc {

bool EnsureFolder(PathView folder)
{
    thread_local std::filesystem::path::string_type last;
    thread_local bool lastMade = false;
    if (folder != last) {
        lastMade = std::filesystem::create_directories(std::filesystem::path(folder));
        last = folder;
    }
    return lastMade;
}

}  // namespace tolvexc
