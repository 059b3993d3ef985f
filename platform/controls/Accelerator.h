// Accelerators of captions: the character after the first "&" (a doubled
// "&&" shows one ampersand and marks nothing).
#pragma once

#include <string_view>
#include <windows.h>

namespace platform {

// Whether character is caption's accelerator, compared without regard to
// case as the user's locale sees it.
bool IsAccel(WPARAM character, std::wstring_view caption);

}  // namespace platform
