// What tolvexc says of a failure: the exception's text in the language of the
// run, and after it the system's reason when the system refused.
#pragma once

#include "rtl/Exception.h"
#include "rtl/StringTable.h"

#include <string>

namespace tolvexc {

// The English of a text of the string table that reaches tolvexc (the
// conversions' and the files'); null for the others, which the desktop
// program alone shows.
const char* EnglishTableText(rtl::StringId id);

// "cannot write: No space left on device". A text of the string table is
// put in the language of the run; a message of its own is taken as it is.
std::string FailureText(const rtl::Exception& e);

}  // namespace tolvexc
