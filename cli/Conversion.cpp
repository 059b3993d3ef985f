#include "Conversion.h"

#include "rtl/MemoryStream.h"

namespace tolvexc {

Conversion::Conversion(FormKind input, bool bare, const rtl::CodePage& codePage, formconv::TFormStyle style)
    : input_(input), bare_(bare), codePage_(codePage), style_(style)
{
}

FormKind Conversion::Output() const
{
    if (IsBinary(input_))
        return FormKind::Text;
    return bare_ ? FormKind::BareStream : FormKind::ResourceFile;
}

void Conversion::Run(rtl::TStream& input, rtl::TBufferedWriter& output, bool outputCanSeek) const
{
    switch (input_) {
    case FormKind::ResourceFile:
        formconv::ResourceFormToText(input, output, codePage_, style_);
        break;
    case FormKind::BareStream:
        formconv::BinaryFormToText(input, output, codePage_, style_);
        break;
    case FormKind::Text:
        if (bare_) {
            formconv::TextFormToBinary(input, output, codePage_, style_);
        } else if (outputCanSeek) {
            formconv::TextFormToResource(input, output, codePage_, style_);
        } else {
            rtl::TMemoryStream file;
            formconv::TextFormToResource(input, file, codePage_, style_);
            output.Write(file.View());
        }
        break;
    }
}

}  // namespace tolvexc
