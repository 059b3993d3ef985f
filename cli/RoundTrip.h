// The check of one form: converted to the other form and back in memory, it
// must come back byte for byte.
#pragma once

#include "FormKind.h"

#include "formconv/FormConversion.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"

#include <optional>
#include <string>
#include <string_view>

namespace tolvexc {

// How a form that does not come back differs, and where it first does: a
// line and a column of a text, a byte of a binary form.
struct Difference {
    std::string message;
    rtl::InputPlace place;
};

class RoundTrip {
public:
    // A text form goes through a bare stream when bare is set, else through a
    // binary form file; a binary form comes back in the form it had. Both
    // ways are written in the given style.
    RoundTrip(bool bare, const rtl::CodePage& codePage, formconv::TFormStyle style);

    // Nothing when the form comes back unchanged, else where it first
    // differs. A conversion that fails on the way throws its own error; on
    // the way back, the error names no place (it lies in the other form).
    std::optional<Difference> Check(std::string_view original, FormKind kind) const;

private:
    bool bare_;
    const rtl::CodePage& codePage_;
    formconv::TFormStyle style_;
};

}  // namespace tolvexc
