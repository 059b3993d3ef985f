// Arbitrary text to binary form streams and binary form files. A failed
// conversion to a binary form file writes nothing at all.
#include "FuzzInput.h"

#include "formconv/FormConversion.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = FuzzBytes(data, size);
    {
        rtl::TMemoryStream input(text);
        rtl::TMemoryStream output;
        Converts([&] { formconv::TextFormToBinary(input, output); });
    }
    rtl::TMemoryStream input(text);
    rtl::TMemoryStream output;
    if (!Converts([&] { formconv::TextFormToResource(input, output); }) && output.Length() != 0)
        std::abort();
    return 0;
}
