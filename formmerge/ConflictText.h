// A merge result with conflicts, written as a text form in which each
// conflicting property, header or object stands between git's conflict
// markers: OURS's version after "<<<<<<< ours", with the diff3 style
// BASE's after "||||||| base", THEIRS's after "=======", then ">>>>>>> theirs".
// A version a side does not have is left empty.
#pragma once

#include "FormMerge.h"

#include "formconv/FormConversion.h"
#include "rtl/CodePage.h"

#include <string>

namespace formmerge {

enum class TConflictStyle { Merge, Diff3 };

std::string ConflictText(const TMergedObject& root, const rtl::CodePage& codePage, formconv::TFormStyle style,
                         TConflictStyle conflictStyle);

}  // namespace formmerge
