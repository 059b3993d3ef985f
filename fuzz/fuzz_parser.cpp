// The lexer's token stream on arbitrary text, with every accessor of each
// token: the number conversions, dotted names and hexadecimal blocks. The
// first byte chooses whether identifiers are read as dotted names.
#include "FuzzInput.h"

#include "formconv/Parser.h"

namespace {

void Inspect(formconv::TParser& parser, bool dottedNames)
{
    switch (parser.Kind()) {
    case formconv::tkIdentifier:
        if (dottedNames)
            parser.AsDottedName();
        break;
    case formconv::tkInteger:
        Converts([&] { parser.AsInteger(); });
        break;
    case formconv::tkFloat:
        Converts([&] { parser.AsFloat(); });
        break;
    case formconv::tkWideString:
        parser.AsWideText();
        break;
    case '{': {
        rtl::TMemoryStream block;
        parser.ReadHexBlock(block);
        break;
    }
    default:
        break;
    }
    parser.AsText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool dottedNames = data[0] & 1;
    rtl::TMemoryStream input(FuzzBytes(data + 1, size - 1));
    Converts([&] {
        formconv::TParser parser(input);
        while (parser.Kind() != formconv::tkEndOfInput) {
            Inspect(parser, dottedNames);
            parser.Advance();
        }
    });
    return 0;
}
