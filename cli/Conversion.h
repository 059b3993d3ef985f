// The direction of one conversion, chosen from the input's form and the
// command, and the calls into formconv and formjson that carry it out.
#pragma once

#include "FormKind.h"
#include "Options.h"

#include "formconv/FormConversion.h"
#include "rtl/BufferedWriter.h"
#include "rtl/CodePage.h"
#include "rtl/Stream.h"

namespace tolvexc {

// What a command makes of an input of that form: to-json JSON, to-text and
// show text; otherwise a binary form becomes text, and a text or a JSON
// document a binary form file, or a bare stream when bare is set.
FormKind TargetKind(Command command, FormKind input, bool bare);

class Conversion {
public:
    // To the other form: a binary input becomes text; a text or JSON input
    // becomes a binary form file, or a bare stream when bare is set.
    Conversion(FormKind input, bool bare, const rtl::CodePage& codePage, formconv::TFormStyle style);
    // In the style given; a JSON document's own style stands unless the
    // style given is the Unicode one. A JSON document is written with that
    // style and the code page, and a binary form is its own Unicode style
    // when it holds values only the newer designers write.
    Conversion(FormKind input, FormKind output, const rtl::CodePage& codePage, formconv::TFormStyle style);

    FormKind Output() const { return output_; }
    // Writes through the writer, which the caller flushes. A binary form
    // file streams into it when its stream can seek back to write the
    // header's data size; else the file is built in memory first.
    void Run(rtl::TStream& input, rtl::TBufferedWriter& output, bool outputCanSeek) const;

private:
    void FromJson(rtl::TStream& input, rtl::TBufferedWriter& output) const;
    void ToJson(rtl::TStream& input, rtl::TBufferedWriter& output) const;

    FormKind input_;
    FormKind output_;
    const rtl::CodePage& codePage_;
    formconv::TFormStyle style_;
};

}  // namespace tolvexc
