// Whatever text the converter accepts gives a binary b1. b1 converts to text,
// and that text back to a binary b2 that means what b1 means (FormMeaning.h
// lists what may differ). From b2 on the conversion is a fixed point: b2 to
// text and back gives b2 again, byte for byte. Each style is checked on its
// own, every conversion of a round in that style.
//
// The texts of b1 and b2 need not be equal: a wide string whose units all fit
// in a byte comes back as a plain string, and a plain string may split its
// long lines at other places than a wide one.
//
// Left out are texts whose binary the text form cannot carry: a Null inside a
// list (its tag ends the list), names beyond ASCII in any text but a UTF-8
// one, an extended value written as an integer beyond the 32-bit range.
#include "FormMeaning.h"
#include "FuzzInput.h"

#include "formconv/FormConversion.h"
#include "formconv/Parser.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string ToBinary(std::string_view text, formconv::TFormStyle style)
{
    rtl::TMemoryStream input(text);
    rtl::TMemoryStream output;
    formconv::TextFormToBinary(input, output, FuzzCodePage(), style);
    return output.ToString();
}

std::string ToText(std::string_view binary, formconv::TFormStyle style)
{
    rtl::TMemoryStream input(binary);
    rtl::TMemoryStream output;
    formconv::BinaryFormToText(input, output, FuzzCodePage(), style);
    return output.ToString();
}

// Whether the word Null stands inside parentheses before the first token
// that does not scan (the text after the root object's end may hold one).
bool HasNullInList(std::string_view text)
{
    rtl::TMemoryStream input(text);
    bool found = false;
    Converts([&] {
        formconv::TParser parser(input);
        int depth = 0;
        for (; parser.Kind() != formconv::tkEndOfInput && !found; parser.Advance()) {
            if (parser.Kind() == '(')
                ++depth;
            else if (parser.Kind() == ')')
                --depth;
            else
                found = depth > 0 && parser.WordIs("Null");
        }
    });
    return found;
}

[[noreturn]] void Finding(const char* what, std::string_view first, std::string_view second)
{
    std::fprintf(stderr, "%s\n--- first\n%.*s\n--- second\n%.*s\n", what, static_cast<int>(first.size()),
                 first.data(), static_cast<int>(second.size()), second.data());
    std::abort();
}

void Check(std::string_view text, formconv::TFormStyle style)
{
    std::string b1;
    if (!Converts([&] { b1 = ToBinary(text, style); }) || HasNullInList(text))
        return;
    // Names beyond ASCII are read only from a UTF-8 text: another text
    // cannot carry them back.
    rtl::TMemoryStream stream(b1);
    if (style != formconv::TFormStyle::Utf8 && formconv::NewerFeaturesOf(stream).utf8Names)
        return;
    const std::string text1 = ToText(b1, style);
    const TFormMeaning meaning1(b1);
    if (meaning1.BeyondTextForm())
        return;
    const std::string b2 = ToBinary(text1, style);
    const TFormMeaning meaning2(b2);
    if (meaning2.Text() != meaning1.Text())
        Finding("b2 does not mean what b1 means", meaning1.Text(), meaning2.Text());
    const std::string text2 = ToText(b2, style);
    const std::string b3 = ToBinary(text2, style);
    if (b3 != b2)
        Finding("b2 is no fixed point", text2, ToText(b3, style));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const formconv::TFormStyle style : FuzzStyles)
        Check(FuzzBytes(data, size), style);
    return 0;
}
