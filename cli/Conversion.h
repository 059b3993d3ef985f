// The direction of one conversion, chosen from the input's form, and the
// call into formconv that carries it out.
#pragma once

#include "FormKind.h"

#include "formconv/FormConversion.h"
#include "rtl/CodePage.h"
#include "rtl/Stream.h"

namespace tolvexc {

class Conversion {
public:
    // A binary input becomes text; a text input becomes a binary form file,
    // or a bare stream when bare is set.
    Conversion(FormKind input, bool bare, const rtl::CodePage& codePage, formconv::TFormStyle style);

    FormKind Output() const;
    void Run(rtl::TStream& input, rtl::TStream& output) const;

private:
    FormKind input_;
    bool bare_;
    const rtl::CodePage& codePage_;
    formconv::TFormStyle style_;
};

}  // namespace tolvexc
