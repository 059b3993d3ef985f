// The lexer's token stream on arbitrary text, with every accessor of each
// token: the number conversions, dotted names and hexadecimal blocks. The
// stream is read twice, once taking identifiers as they come and once
// extending them into dotted names, which changes where the next token
// starts; and both with strings of bytes and with Unicode strings.
#include "FuzzInput.h"

#include "formconv/Parser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
        // A value out of range does not convert; one that converts is finite.
        Converts([&] {
            if (!std::isfinite(parser.AsFloat()))
                std::abort();
        });
        break;
    case formconv::tkWideString:
        parser.AsWideText();
        break;
    case formconv::tkString:
        // Where strings are Unicode, a narrow string is ASCII.
        if (parser.UnicodeStrings() && !std::ranges::all_of(parser.AsText(), [](char c) { return c >= 0; }))
            std::abort();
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

// Destroying the lexer returns the input to its current token; at the end
// of the tokens that is the end of the text or the NUL byte that ends it.
void ReadTokens(std::string_view text, bool dottedNames, bool unicode)
{
    rtl::TMemoryStream input(text);
    const bool ended = Converts([&] {
        formconv::TParser parser = unicode ? formconv::TParser(input, FuzzCodePage()) : formconv::TParser(input);
        while (parser.Kind() != formconv::tkEndOfInput) {
            Inspect(parser, dottedNames);
            parser.Advance();
        }
    });
    const auto position = static_cast<std::size_t>(input.Position());
    if (ended && position != text.size() && text[position] != '\0')
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const bool unicode : {false, true}) {
        ReadTokens(FuzzBytes(data, size), false, unicode);
        ReadTokens(FuzzBytes(data, size), true, unicode);
    }
    return 0;
}
