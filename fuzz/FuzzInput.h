// What every fuzz target shares: the input as a memory stream, the code page
// of the tests, every style, and the rule that only the converters' own
// exceptions are expected (anything else escapes and libFuzzer reports it as
// a crash).
#pragma once

#include "formconv/FormConversion.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

inline std::string_view FuzzBytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

inline const rtl::CodePage& FuzzCodePage()
{
    static const rtl::CodePage codePage = rtl::CodePage::FromNumber(932);
    return codePage;
}

inline constexpr formconv::TFormStyle FuzzStyles[] = {formconv::TFormStyle::Classic, formconv::TFormStyle::Unicode,
                                                      formconv::TFormStyle::Utf8};

// Runs one conversion; true when it succeeded, false when it failed with an
// exception of the converters' own family.
template <typename Conversion>
bool Converts(Conversion&& conversion)
{
    try {
        conversion();
        return true;
    } catch (const rtl::Exception&) {
        return false;
    }
}
