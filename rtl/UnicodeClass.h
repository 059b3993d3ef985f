// The letters and decimal digits of Unicode, which names may hold beyond
// ASCII. The table behind it is made at configure time from the Unicode
// character database (cmake/UnicodeLetters.cmake).
#pragma once

#include <cstdint>

namespace rtl {

enum class TUnicodeClass : std::uint8_t {
    Other,
    // General categories Lu, Ll, Lt, Lm and Lo.
    Letter,
    // General category Nd.
    Digit,
};

TUnicodeClass UnicodeClassOf(char32_t code);

}  // namespace rtl
