// Arbitrary text to binary form streams and binary form files, in both
// styles. The file is the header of the stream followed by the stream
// itself, and it is written whenever the stream is, unless the class name
// does not fit the header; a failed conversion to a file writes nothing at
// all.
#include "FuzzInput.h"

#include "formconv/FormConversion.h"
#include "formconv/ResourceHeader.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> ToBinary(std::string_view text, formconv::TFormStyle style)
{
    rtl::TMemoryStream input(text);
    rtl::TMemoryStream output;
    if (!Converts([&] { formconv::TextFormToBinary(input, output, FuzzCodePage(), style); }))
        return std::nullopt;
    return output.ToString();
}

// The stream inside a binary form file: what follows its header.
std::string StreamOf(const rtl::TMemoryStream& file)
{
    rtl::TMemoryStream input(file.View());
    formconv::SkipResourceHeader(input);
    return std::string(file.View().substr(static_cast<std::size_t>(input.Position())));
}

void Check(std::string_view text, formconv::TFormStyle style)
{
    const std::optional<std::string> stream = ToBinary(text, style);
    rtl::TMemoryStream input(text);
    rtl::TMemoryStream file;
    try {
        formconv::TextFormToResource(input, file, FuzzCodePage(), style);
    } catch (const rtl::Exception& failure) {
        // Nothing is written, and a text whose stream converts fails only
        // when its class name does not fit the header.
        if (file.Length() != 0 || (stream && !dynamic_cast<const rtl::EWriteError*>(&failure)))
            std::abort();
        return;
    }
    if (!stream || StreamOf(file) != *stream)
        std::abort();
    // Streamed through a writer whose buffer the header soon leaves, the
    // file is the same, its data size written over last.
    rtl::TMemoryStream again(text);
    rtl::TMemoryStream streamed;
    rtl::TBufferedWriter writer(streamed, 16);
    formconv::TextFormToResource(again, writer, FuzzCodePage(), style);
    writer.Flush();
    if (streamed.View() != file.View())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const formconv::TFormStyle style : FuzzStyles)
        Check(FuzzBytes(data, size), style);
    return 0;
}
