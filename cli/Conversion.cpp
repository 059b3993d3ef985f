#include "Conversion.h"

#include "formconv/FormConversion.h"
#include "formconv/FormTree.h"
#include "formconv/ResourceHeader.h"
#include "formjson/FormJson.h"
#include "rtl/MemoryStream.h"

namespace tolvexc {

FormKind TargetKind(Command command, FormKind input, bool bare)
{
    if (command == Command::ToJson)
        return FormKind::Json;
    if (command == Command::ToText || command == Command::Show || IsBinary(input))
        return FormKind::Text;
    return bare ? FormKind::BareStream : FormKind::ResourceFile;
}

Conversion::Conversion(FormKind input, bool bare, const rtl::CodePage& codePage, formconv::TFormStyle style)
    : Conversion(input, TargetKind(Command::Convert, input, bare), codePage, style)
{
}

Conversion::Conversion(FormKind input, FormKind output, const rtl::CodePage& codePage, formconv::TFormStyle style)
    : input_(input), output_(output), codePage_(codePage), style_(style)
{
}

void Conversion::Run(rtl::TStream& input, rtl::TBufferedWriter& output, bool outputCanSeek) const
{
    if (input_ == FormKind::Json) {
        FromJson(input, output);
        return;
    }
    if (output_ == FormKind::Json) {
        ToJson(input, output);
        return;
    }
    switch (input_) {
    case FormKind::ResourceFile:
        formconv::ResourceFormToText(input, output, codePage_, style_);
        break;
    case FormKind::BareStream:
        formconv::BinaryFormToText(input, output, codePage_, style_);
        break;
    default:
        if (output_ == FormKind::BareStream) {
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

// The document is read whole and written as a binary form in memory, which
// is then written in the form asked for.
void Conversion::FromJson(rtl::TStream& input, rtl::TBufferedWriter& output) const
{
    const formjson::TJsonDocument json(input);
    rtl::TMemoryStream binary;
    // A binary form is smaller than its JSON but for wide strings of ASCII:
    // room for as many bytes is asked at once, so that the form is not
    // copied as it grows, and what is not written takes no memory.
    binary.Reserve(json.Text().size());
    const formjson::TJsonSettings settings = formjson::JsonToBinaryForm(json, {codePage_, style_}, binary);
    switch (output_) {
    case FormKind::Text: {
        const formconv::TFormStyle style = formconv::HasUnicodeStrings(style_) ? style_ : settings.style;
        binary.SetPosition(0);
        formconv::BinaryFormToText(binary, output, settings.codePage, style);
        break;
    }
    case FormKind::BareStream:
        output.Write(binary.View());
        break;
    default:
        output.Write(formconv::BuildResourceHeader(binary.View()));
        output.Write(binary.View());
    }
}

// A binary form streams into its document; a text is read into a tree.
void Conversion::ToJson(rtl::TStream& input, rtl::TBufferedWriter& output) const
{
    const formjson::TJsonSettings settings{codePage_, style_};
    switch (input_) {
    case FormKind::ResourceFile:
        formjson::ResourceFormToJson(input, output, settings);
        break;
    case FormKind::BareStream:
        formjson::BinaryFormToJson(input, output, settings);
        break;
    default:
        formjson::TreeToJson(formconv::TextFormToTree(input, codePage_, style_), output, settings);
    }
}

}  // namespace tolvexc
