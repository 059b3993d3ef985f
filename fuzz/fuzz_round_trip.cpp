// Whatever text the converter accepts gives a binary b1. b1 must convert to
// text, and that text back to a binary b2 (which differs from b1 only where
// the text form cannot say what b1 holds). From b2 on the conversion is a
// fixed point: b2 gives the same text as b1, and that text gives b2 again.
#include "FuzzInput.h"

#include "formconv/FormConversion.h"

#include <cstdlib>
#include <string>

namespace {

std::string ToBinary(std::string_view text)
{
    rtl::TMemoryStream input(text);
    rtl::TMemoryStream output;
    formconv::TextFormToBinary(input, output);
    return output.ToString();
}

std::string ToText(std::string_view binary)
{
    rtl::TMemoryStream input(binary);
    rtl::TMemoryStream output;
    formconv::BinaryFormToText(input, output, FuzzCodePage());
    return output.ToString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string b1;
    if (!Converts([&] { b1 = ToBinary(FuzzBytes(data, size)); }))
        return 0;
    const std::string text1 = ToText(b1);
    const std::string b2 = ToBinary(text1);
    const std::string text2 = ToText(b2);
    if (text2 != text1 || ToBinary(text2) != b2)
        std::abort();
    return 0;
}
