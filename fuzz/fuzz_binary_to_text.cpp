// Binary form files and bare binary form streams of arbitrary bytes to text,
// in both styles, and the look for values of the newer designers; and to
// JSON: whatever converts reads back, and its binary form gives the same
// JSON again.
#include "FuzzJson.h"

#include "formconv/FormConversion.h"

namespace {

void ThroughJson(std::string_view bytes, formconv::TFormStyle style)
{
    const formjson::TJsonSettings settings{FuzzCodePage(), style};
    std::string json;
    if (!Converts([&] { json = JsonOf(bytes, settings); }))
        return;
    std::string binary;
    if (!Converts([&] { binary = BinaryOf(formjson::JsonToTree(json, settings).root); }))
        Fail("the JSON reader refused what the JSON writer wrote");
    std::string again;
    if (!Converts([&] { again = JsonOf(binary, settings); }) || again != json)
        Fail("the JSON of a binary form changed through its binary form");
}

}  // namespace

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
    for (const formconv::TFormStyle style : FuzzStyles)
        ThroughJson(bytes, style);
    return 0;
}
