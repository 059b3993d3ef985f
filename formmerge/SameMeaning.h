// Whether two values, properties or objects of form trees mean the same,
// whatever form and style they were read from: an integer of any width, a
// whole extended or double of the same value, a string of bytes of the code
// page and a wide or UTF-8 string of the same characters, a set of the same
// members in another order all mean the same. Floats compare by the fifteen
// significant digits the text form keeps of them.
#pragma once

#include "formconv/FormObject.h"
#include "formconv/FormValue.h"
#include "rtl/CodePage.h"

namespace formmerge {

bool SameMeaning(const formconv::TFormValue& a, const formconv::TFormValue& b, const rtl::CodePage& codePage);
bool SameMeaning(const formconv::TFormProperty& a, const formconv::TFormProperty& b, const rtl::CodePage& codePage);
// The header (flags, position, class, name), then the properties and the
// children in their order.
bool SameMeaning(const formconv::TFormObject& a, const formconv::TFormObject& b, const rtl::CodePage& codePage);

// The header alone.
bool SameHeader(const formconv::TFormObject& a, const formconv::TFormObject& b);

}  // namespace formmerge
