// The system's error codes: the one the last failed call left, and its text
// in the system's language, for a message to give as the reason behind ours.
#pragma once

#include <string>
#include <system_error>

namespace rtl {

// errno natively, GetLastError on Windows.
std::error_code LastSystemError();

// "No space left on device": the system's own words in the language of the
// user's locale, as UTF-8, without a line end.
std::string SystemErrorText(std::error_code code);

}  // namespace rtl
