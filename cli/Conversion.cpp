#include "Conversion.h"

#include "formconv/FormConversion.h"

namespace tolvexc {

Conversion::Conversion(FormKind input, bool bare, const rtl::CodePage& codePage)
    : input_(input), bare_(bare), codePage_(codePage)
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
        formconv::ResourceFormToText(input, output, codePage_);
        break;
    case FormKind::BareStream:
        formconv::BinaryFormToText(input, output, codePage_);
        break;
    case FormKind::Text:
        if (bare_)
            formconv::TextFormToBinary(input, output);
        else
            formconv::TextFormToResource(input, output);
        break;
    }
}

}  // namespace tolvexc
