// Binary form files and bare binary form streams of arbitrary bytes to text,
// in both styles, and the look for values of the newer designers.
#include "FuzzInput.h"

#include "formconv/FormConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzBytes(data, size);
    using Conversion = void (*)(rtl::TStream&, rtl::TStream&, const rtl::CodePage&, formconv::TFormStyle);
    const Conversion conversions[] = {formconv::ResourceFormToText, formconv::BinaryFormToText};
    for (const formconv::TFormStyle style : FuzzStyles) {
        for (const Conversion convert : conversions) {
            rtl::TMemoryStream input(bytes);
            rtl::TMemoryStream output;
            Converts([&] { convert(input, output, FuzzCodePage(), style); });
        }
    }
    rtl::TMemoryStream input(bytes);
    Converts([&] { formconv::NewerFeaturesOf(input); });
    return 0;
}
