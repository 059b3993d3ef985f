// The differences between two forms by objects and properties, one line a
// change, each named by its path:
//   Form1.Panel1.Button2: added (TButton)
//   Form1.Edit1: removed
//   Form1.Label1.Caption: 'Name' -> 'Full name'
//   Form1.Panel1: children reordered
// Objects and properties match as in the merge; what means the same counts
// as the same, whatever form or style it was read from.
#pragma once

#include "formconv/FormConversion.h"
#include "formconv/FormObject.h"
#include "rtl/CodePage.h"

#include <string>
#include <vector>

namespace formmerge {

// Values are shown as the text form in that style writes them.
std::vector<std::string> DiffForms(const formconv::TFormObject& from, const formconv::TFormObject& to,
                                   const rtl::CodePage& codePage, formconv::TFormStyle style);

}  // namespace formmerge
