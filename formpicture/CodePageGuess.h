// The code page a classic form's strings were written in, as far as the
// form tells it: the designer stores strings in its system's code page, and
// the fonts of a form made on a Far-East system name that system's
// character set or one of its faces.
#pragma once

#include "formconv/FormObject.h"

#include <optional>

namespace formpicture {

// 932, 936, 949 or 950 as the fonts tell (Far-East character sets first,
// then face names); when none tells, the fallback if every string of the
// form is text of it, else 0 (single bytes).
unsigned GuessCodePage(const formconv::TFormObject& root, unsigned fallback);

}  // namespace formpicture
