#include "Conversion.h"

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

void Conversion::Run(rtl::TStream& input, rtl::TStream& output) const
{
    switch (input_) {
    case FormKind::ResourceFile:
        formconv::ResourceFormToText(input, output, codePage_, style_);
        break;
    case FormKind::BareStream:
        formconv::BinaryFormToText(input, output, codePage_, style_);
        break;
    case FormKind::Text:
        if (bare_)
            formconv::TextFormToBinary(input, output, codePage_, style_);
        else
            formconv::TextFormToResource(input, output, codePage_, style_);
        break;
    }
}

}  // namespace tolvexc
