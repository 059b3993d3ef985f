// A whole form read into a form tree, from a file or standard input in any
// of the forms tolvexc reads, the kind told by its first bytes, for the
// commands that need the form at once.
#pragma once

#include "formconv/FormObject.h"
#include "rtl/CodePage.h"
#include "rtl/Stream.h"

#include <string>

namespace tolvexc {

// A text is read in the Unicode style when unicode is set or when it
// begins with a UTF-8 byte-order mark; a JSON document in its own style
// unless unicode is set.
formconv::TFormObject ReadFormTree(rtl::TStream& input, const rtl::CodePage& codePage, bool unicode);
// The same from a file, or from standard input for "-".
formconv::TFormObject ReadFormTree(const std::string& path, const rtl::CodePage& codePage, bool unicode);

}  // namespace tolvexc
