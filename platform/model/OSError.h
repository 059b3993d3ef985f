// Failures of the operating system, reported with the system's own text.
#pragma once

#include <string_view>

namespace platform {

// Throws an rtl::Exception: what failed (and on what, when given), then the
// text of GetLastError().
[[noreturn]] void RaiseLastOSError(std::string_view what, std::wstring_view subject = {});

}  // namespace platform
