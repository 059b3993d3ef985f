// Binary form files and bare binary form streams of arbitrary bytes to text,
// in both styles, and the look for values of the newer designers.
#include "FuzzInput.h"

#include "formconv/FormConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzBytes(data, size);
    using Conversion = void (*)(rtl::TStream&, rtl::TStream&, const rtl::CodePage&, formconv::TFormStyle);
    for (const formconv::TFormStyle style : FuzzStyles) {
        for (Conversion convert : {formconv::ResourceFormToText, formconv::BinaryFormToText}) {
            rtl::TMemoryStream input(bytes);
            rtl::TMemoryStream output;
            Converts([&] { convert(input, output, FuzzCodePage(), style); });
        }
    }
    rtl::TMemoryStream input(bytes);
    Converts([&] { formconv::UsesNewerValues(input); });
    return 0;
}
