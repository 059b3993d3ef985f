// The direction of one conversion, chosen from the input's form, and the
// call into formconv that carries it out.
#pragma once

#include "FormKind.h"

#include "formconv/FormConversion.h"
#include "rtl/BufferedWriter.h"
#include "rtl/CodePage.h"
#include "rtl/Stream.h"

namespace tolvexc {

class Conversion {
public:
    // A binary input becomes text; a text input becomes a binary form file,
    // or a bare stream when bare is set.
    Conversion(FormKind input, bool bare, const rtl::CodePage& codePage, formconv::TFormStyle style);

    FormKind Output() const;
    // Writes through the writer, which the caller flushes. A binary form
    // file streams into it when its stream can seek back to write the
    // header's data size; else the file is built in memory first.
    void Run(rtl::TStream& input, rtl::TBufferedWriter& output, bool outputCanSeek) const;

private:
    FormKind input_;
    bool bare_;
    const rtl::CodePage& codePage_;
    formconv::TFormStyle style_;
};

}  // namespace tolvexc
