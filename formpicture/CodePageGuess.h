// The code page a classic form's strings were written in, as far as the
// form tells it: the designer stores strings in its system's code page, and
// the fonts of a form made on a Far-East system name that system's
// character set or one of its faces.
#pragma once

#include "formconv/FormObject.h"

#include <optional>

namespace formpicture {

// 932, 936, 949 or 950; nothing when no font of the form tells.
std::optional<unsigned> GuessCodePage(const formconv::TFormObject& root);

}  // namespace formpicture
