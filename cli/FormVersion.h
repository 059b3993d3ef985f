// One version of a form for merge and diff: the file's bytes, which of the
// three forms they hold, the style they are written in, and the tree.
#pragma once

#include "FormKind.h"

#include "formconv/FormConversion.h"
#include "formconv/FormObject.h"
#include "rtl/CodePage.h"

#include <string>

namespace tolvexc {

struct FormVersion {
    std::string bytes;
    FormKind kind = FormKind::Text;
    // Unicode for a text with a UTF-8 byte-order mark and a binary form
    // holding values only the newer designers write, or when asked for.
    formconv::TFormStyle style = formconv::TFormStyle::Classic;
    formconv::TFormObject tree;

    // The file, or standard input for "-"; an error names the path.
    static FormVersion Read(const std::string& path, const rtl::CodePage& codePage, bool unicode);
    static FormVersion FromBytes(std::string bytes, const rtl::CodePage& codePage, bool unicode);

    // The tree in this version's form and style.
    std::string Written(const formconv::TFormObject& tree, const rtl::CodePage& codePage) const;
    // A text written with CR LF, with this version's line ends: LF alone
    // when this version is a text whose lines end so.
    std::string WithOwnLineEnds(std::string text) const;
};

}  // namespace tolvexc
