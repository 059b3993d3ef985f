#include "OutputFolder.h"

namespace tolvexc {

bool EnsureFolder(const std::filesystem::path& folder)
{
    thread_local std::filesystem::path last;
    thread_local bool lastMade = false;
    if (folder != last) {
        lastMade = std::filesystem::create_directories(folder);
        last = folder;
    }
    return lastMade;
}

}  // namespace tolvexc
